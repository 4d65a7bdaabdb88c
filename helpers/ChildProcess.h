#pragma once

// Finding and running the DjVuLibre tool that a helper hands its work to.

#include <string>
#include <vector>

namespace quillory::helpers {

// The tool beside the running program when it is there, else its bare name (looked up on PATH).
std::string FindTool(const std::string& name);

struct ChildRun {
    bool started = false;
    std::string error;  // why the tool could not be started
    int status = 0;  // its exit status; 128 + the signal number when a signal ended it
};

// Runs argv[0] with the arguments that follow (no shell), its standard output going to `stdoutFd` and its
// standard error to `stderrFd` unless they are -1, and waits for it to end.
ChildRun RunChild(const std::vector<std::string>& argv, int stdoutFd = -1, int stderrFd = -1);

}  // namespace quillory::helpers
