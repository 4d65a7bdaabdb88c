#pragma once

#include "i18n/KeptTexts.h"
#include "tools/RunConsoleTool.h"

#include <string>

namespace quillory {

// The message for a run of `toolPath` on `file` that did not succeed, in the language of `kept`: "Console
// utility is not launched." with the tool's name, its path and what to do when it could not start, else the
// tool's name, the file and the exit status (or the signal that ended it, with the remark that memory may have
// run out after SIGKILL, or an end without a status), followed by what the tool said last, quoted.
std::string ToolFailureText(
    const KeptTexts& kept, const std::string& toolPath, const ToolRun& run, const std::string& file);
// The first two lines of that message for a tool that could not start.
std::string ToolNotLaunchedText(const KeptTexts& kept, const std::string& toolPath);
// 'NAME said: "LINE"' for the last line the tool wrote (LastOutputLine, without a leading "NAME: "); empty
// when it wrote nothing.
std::string ToolSaid(const KeptTexts& kept, const std::string& toolPath, const std::string& output);
// After an end by `signal`: " The system may have run out of memory." after SIGKILL, which the system's
// out-of-memory killer sends; empty after any other signal.
std::string SignalEndRemark(const KeptTexts& kept, int signal);

// What a tool said last, whole: the last non-empty line of its output, without its line end; for the last
// error block of DjVuLibre's tools ("*** message", "*** (file:line)", "*** 'function'") its message line,
// and for a message written as a bare id ("\003EOF") the text on the line before it. Without "*** " and the
// id's mark; tabs read as blanks. Empty when the tool wrote nothing.
std::string LastOutputLine(const std::string& output);

}  // namespace quillory
