#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quillory {

// The window program's command line (the arguments after the program name). --help and --version print
// their text to `out` and end the program with 0; anything else is a usage error told on `err` (64).
// Nothing when there are no arguments: the window starts.
std::optional<int> HandleWindowArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillory
