#pragma once

#include <string>
#include <string_view>

namespace quillory {

// "PROGRAM (Quillory) VERSION" and the licence lines: the --version of both programs.
std::string VersionText(std::string_view program);

}  // namespace quillory
