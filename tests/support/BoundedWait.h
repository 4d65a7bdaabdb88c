#pragma once

#include "platform/AutoResetEvent.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillory::testing {

// The longest a test waits for another thread or a program: a behaviour that hangs fails its test by name
// instead of holding the test run until ctest's timeout. Far above what any wait takes under load.
inline constexpr std::chrono::seconds kLongestWait {60};

// Ends the test program at once, saying why: for a wait in vain, whose thread cannot be joined. (Not a
// GoogleTest failure: the window's screenshot program uses the fakes too.)
[[noreturn]] inline void FailAndEnd(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

// Takes `event`'s signal, waiting at most kLongestWait; otherwise FailAndEnd, saying what it waited for.
inline void AwaitOrEnd(AutoResetEvent& event, const char* what)
{
    if (!event.WaitFor(kLongestWait))
        FailAndEnd("waited " + std::to_string(kLongestWait.count()) + " s in vain for " + what);
}

}  // namespace quillory::testing
