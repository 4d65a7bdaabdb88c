#pragma once

#include <string>
#include <vector>

namespace quillory {

// The environment a console tool runs with: the caller's ("NAME=value" entries, in order), unchanged when
// its effective character type locale (LC_ALL, else LC_CTYPE, else LANG) is a UTF-8 one, otherwise with
// LC_ALL set to C.UTF-8. DjVuLibre's tools mangle non-ASCII file names under a non-UTF-8 locale.
std::vector<std::string> ToolEnvironment(std::vector<std::string> environment);

}  // namespace quillory
