#pragma once

#include "tools/ToolCommand.h"

#include <string>

namespace quillory {

struct ToolRun {
    bool started = false;   // false: the tool could not be started (missing, not executable)
    bool signalled = false; // the tool was ended by a signal
    int exitCode = 0;       // the low 8 bits of the exit status read as a signed value (-2, -3 survive)

    bool Succeeded() const { return started && !signalled && exitCode == 0; }
};

// Starts the tool directly (no shell), in `workingDirectory` when it is not empty, with a UTF-8 locale,
// and waits for it without a time limit.
ToolRun RunConsoleTool(const ToolCommand& command, const std::string& workingDirectory = {});

}  // namespace quillory
