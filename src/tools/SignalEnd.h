#pragma once

#include <string>

namespace quillory {

// "signal SIGKILL (Killed)": the signal's name and description; "a signal" for an unknown one (0).
std::string SignalWording(int signal);

// What a tool's end by `signal` may mean, in a tool's own English words: after SIGKILL, which the system's
// out-of-memory killer sends, " The system may have run out of memory."; empty after any other signal.
std::string SignalEndRemark(int signal);

}  // namespace quillory
