#pragma once

#include <string>
#include <vector>

namespace quillory {

// `text` with each "%1" ... "%9" replaced by the value of that number, in one pass: a value that itself
// holds "%2" stays as it is. A mark without a value is kept.
std::string FilledText(const std::string& text, const std::vector<std::string>& values);

}  // namespace quillory
