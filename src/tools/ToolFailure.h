#pragma once

#include "tools/RunConsoleTool.h"

#include <string>

namespace quillory {

// The message for a run of `toolPath` on `file` that did not succeed: "Console utility is not launched." when
// it could not start, else the tool's name, the file and the exit status (or the end by a signal), followed
// by the last line the tool wrote, when it wrote one.
std::string ToolFailureText(const std::string& toolPath, const ToolRun& run, const std::string& file);

// What a tool said last: the last non-empty line of its output, without its line end; for the error block
// that DjVuLibre's tools end with ("*** message", "*** (file:line)", "*** 'function'") its message line.
// Empty when the tool wrote nothing.
std::string LastOutputLine(const std::string& output);

}  // namespace quillory
