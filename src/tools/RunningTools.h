#pragma once

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace quillory {

// The tools that run now, each the leader of a process group of its own, so that a program that must quit at
// once can end them and what they started. Callable from any thread.

// Runs `spawn` (which starts a tool and returns its pid, or -1) and registers the tool, unless EndRunningTools
// has begun: then nothing starts and the result is -1.
pid_t StartRegisteredTool(const std::function<pid_t()>& spawn);
// The tool has been waited for.
void ForgetTool(pid_t tool);

// From now on no tool starts. Sends SIGTERM to the process group of every running tool, waits until they
// have ended, for `grace` at most, then sends SIGKILL to the groups that are left.
void EndRunningTools(std::chrono::milliseconds grace);

}  // namespace quillory
