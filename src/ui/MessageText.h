#pragma once

#include <QString>

#include <string>

namespace quillory {

// A message of the core as a window shows it: a byte that is not UTF-8 (a file name's) as \xHH, where Qt would
// show a replacement character that hides which byte it was.
QString MessageText(const std::string& text);

}  // namespace quillory
