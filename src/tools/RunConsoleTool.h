#pragma once

#include "tools/ToolCommand.h"
#include "tools/ToolStop.h"

#include <memory>
#include <string>
#include <string_view>

namespace quillory {

struct ToolRun {
    bool started = false;  // false: the tool could not be started (missing, not executable)
    bool signalled = false;  // the tool was ended by a signal
    int exitCode = 0;  // the low 8 bits of the exit status read as a signed value (-2, -3 survive)
    std::string output;  // what the tool wrote to its standard output and error: the last kKeptOutput bytes
    bool endUnknown = false;  // the wait gave no exit status and no signal (an ignored SIGCHLD reaps the tool)
    int signal = 0;  // the signal that ended it, when signalled

    bool Succeeded() const { return started && !signalled && !endUnknown && exitCode == 0; }
};

// The most of a tool's output that a run keeps.
inline constexpr std::size_t kKeptOutput = 4096;

// Starts the tool directly (no shell), in `workingDirectory` when it is not empty, with a UTF-8 locale,
// standard input from /dev/null and its output collected, and waits for it without a time limit. Under `stop`, the
// tool is ended by its Stop (the run then tells the signal), and is not started once it has come.
ToolRun RunConsoleTool(const ToolCommand& command, const std::string& workingDirectory = {}, ToolStop* stop = nullptr);

// A tool started as RunConsoleTool starts it (in the caller's working directory), but reading its standard input
// from the caller, who writes it while the tool runs; Wait ends the input and gives the run. Destroyed before
// Wait, it waits all the same. Not `started()`: Wait gives a run that did not start.
class ToolWithInput {
public:
    explicit ToolWithInput(const ToolCommand& command);
    ~ToolWithInput();
    ToolWithInput(const ToolWithInput&) = delete;
    ToolWithInput& operator=(const ToolWithInput&) = delete;

    bool started() const;
    // All of `text` onto the tool's input; false when it cannot be written (the tool has ended or closed it, or
    // the input was closed).
    bool Write(std::string_view text);
    // The tool reads the end of its input.
    void CloseInput();
    ToolRun Wait();

private:
    struct Started;
    std::unique_ptr<Started> m_started;
};

}  // namespace quillory
