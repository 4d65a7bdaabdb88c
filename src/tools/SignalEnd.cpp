/*
 * Words a tool's ending signal for messages, using sigabbrev_np and sigdescr_np, which return null
 * for numbers they don't know.
 */
#include "tools/SignalEnd.h"

#include <csignal>
#include <cstring>

namespace quillory {

std::string SignalWording(int signal)
{
    const char* abbreviation = signal > 0 ? sigabbrev_np(signal) : nullptr;
    // Real-time signals have no abbreviation, so 40 is worded "signal 40".
    if (!abbreviation)
        return signal > 0 ? "signal " + std::to_string(signal) : "a signal";
    const char* description = sigdescr_np(signal);
    return "signal SIG" + std::string(abbreviation) + (description ? " (" + std::string(description) + ")" : "");
}

std::string SignalEndRemark(int signal)
{
    return signal == SIGKILL ? " The system may have run out of memory." : "";
}

}  // namespace quillory
