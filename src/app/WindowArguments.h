#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quillory {

// What the window program's command line (the arguments after the program name) asks for.
struct WindowStart {
    std::optional<int> exitStatus;  // set: the program ends at once with it
    std::vector<std::string> files;  // the FILE and FOLDER arguments, absolute, in their order
};

// `quillory [--help | --version] [--] [FILE|FOLDER]...`: --help and --version print their text to `out` and end
// the program with 0; an unknown option is a usage error told on `err` (64). The files and folders open in the
// list as a drop on it would (after "--" every argument is one).
WindowStart ParseWindowArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillory
