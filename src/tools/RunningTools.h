#pragma once

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace quillory {

// The tools that run now, each the leader of a process group of its own, so that a program that must quit at
// once can end them and what they started. Callable from any thread.

// Runs `spawn` (which starts a tool holding the shared descriptor open, and returns its pid, or -1) and registers
// the tool, unless EndRunningTools has begun: then nothing starts and the result is -1.
pid_t StartRegisteredTool(const std::function<pid_t(int sharedFd)>& spawn);
// The tool has ended; it is forgotten before it is reaped, so that its pid is not yet another process's.
void ForgetTool(pid_t tool);

// The descriptor that every tool started from now on holds open (-1: none): the run lock's, so that the lock is
// given up only once the last tool of the run has ended, even when the program itself was killed. Clearing
// takes the descriptor that was shared, and leaves another one alone.
void ShareWithTools(int descriptor);
void StopSharingWithTools(int descriptor);

// From now on no tool starts. Sends SIGTERM to the process group of every running tool, waits until they
// have ended, for `grace` at most, then sends SIGKILL to the groups that are left.
void EndRunningTools(std::chrono::milliseconds grace);

}  // namespace quillory
