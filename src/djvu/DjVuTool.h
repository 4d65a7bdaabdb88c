#pragma once

#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"
#include "tools/ToolCommand.h"

#include <string>

namespace quillory {

// Runs one of the DjVu tools on `file`, in `workingDirectory` when it is not empty. True when it succeeded.
// Otherwise the failure has been shown in the language of `kept` (ToolFailureText).
bool RunDjVuTool(const ToolCommand& command, const std::string& file, const KeptTexts& kept, UserPrompts& prompts,
    const std::string& workingDirectory = {});

}  // namespace quillory
