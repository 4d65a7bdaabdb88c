#pragma once

#include <signal.h>

#include <functional>
#include <thread>

namespace quillory::cli {

// While it lives, the first SIGINT (Ctrl-C) does not end the program but calls `onInterrupt` on a thread of
// its own; a second one ends the program at once, as SIGINT does by default (the tools run in a process group
// of their own, so this is how a terminal stops a run whose tool hangs). The signal handler only writes a byte
// into a pipe, which that thread reads, or, the second time, restores the default action and raises the
// signal again. One may live at a time.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void()> onInterrupt);
    ~InterruptWatch();  // the former SIGINT action is back
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

private:
    void Watch();

    std::function<void()> m_onInterrupt;
    int m_pipe[2] = {-1, -1};
    struct sigaction m_formerAction { };
    std::thread m_watcher;
};

}  // namespace quillory::cli
