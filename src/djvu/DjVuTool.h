#pragma once

#include "platform/UserPrompts.h"
#include "tools/ToolCommand.h"

#include <string>

namespace quillory {

// Runs one of the DjVu tools on `file`, in `workingDirectory` when it is not empty. True when it succeeded.
// Otherwise the failure has been shown: "Console utility is not launched." when it could not start, else a
// message naming the tool, the file and the exit status (or the end by a signal) and what the tool said last.
bool RunDjVuTool(const ToolCommand& command, const std::string& file, UserPrompts& prompts,
    const std::string& workingDirectory = {});

}  // namespace quillory
