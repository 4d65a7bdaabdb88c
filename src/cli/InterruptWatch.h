#pragma once

#include <signal.h>

#include <functional>
#include <thread>

namespace quillory::cli {

// While it lives, the first SIGINT (Ctrl-C) does not end the program but calls `onInterrupt` on a thread of
// its own. A second one calls `onQuit` on another thread of its own, which ends the program, so that it comes
// even while the first is still handled; without `onQuit`, or at a third SIGINT, the program ends at once, as
// SIGINT does by default (the tools run in a process group of their own, so this is how a terminal stops a
// run whose tool hangs). The signal handler only writes a byte into a pipe, which those threads read, or
// restores the default action and raises the signal again. One may live at a time.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void()> onInterrupt, std::function<void()> onQuit = {});
    ~InterruptWatch();  // the former SIGINT action is back
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

private:
    // Calls `call` for every byte other than the end byte that comes through the pipe.
    static void Watch(int readEnd, const std::function<void()>& call);

    std::function<void()> m_onInterrupt;
    std::function<void()> m_onQuit;
    int m_interruptPipe[2] = {-1, -1};
    int m_quitPipe[2] = {-1, -1};
    struct sigaction m_formerAction { };
    std::thread m_interruptWatcher;
    std::thread m_quitWatcher;
};

}  // namespace quillory::cli
