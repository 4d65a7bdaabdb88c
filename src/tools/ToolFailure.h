#pragma once

#include "tools/RunConsoleTool.h"

#include <string>

namespace quillory {

// The message for a run of `toolPath` on `file` that did not succeed: "Console utility is not launched." and
// the tool's name and path when it could not start, else the tool's name, the file and the exit status (or
// the signal that ended it, with the remark that memory may have run out after SIGKILL, or an end without a
// status), followed by what the tool said last, when it said anything.
std::string ToolFailureText(const std::string& toolPath, const ToolRun& run, const std::string& file);

// What a tool said last, whole: the last non-empty line of its output, without its line end; for the last
// error block of DjVuLibre's tools ("*** message", "*** (file:line)", "*** 'function'") its message line,
// and for a message written as a bare id ("\003EOF") the text on the line before it. Without "*** " and the
// id's mark; tabs read as blanks. Empty when the tool wrote nothing.
std::string LastOutputLine(const std::string& output);

}  // namespace quillory
