#pragma once

#include <signal.h>

#include <functional>
#include <thread>

namespace quillory::cli {

// While it lives, the first SIGINT (Ctrl-C) does not end the program but calls `onInterrupt` on a thread of
// its own. A second one, SIGTERM or SIGHUP (a closed terminal) call `onQuit` with the status a program ended by
// that signal has (128 + its number) on another thread of its own, which ends the program, so that it comes even
// while the first is still handled. Without `onQuit` SIGTERM and SIGHUP keep their actions and a second SIGINT
// ends the program at once, as SIGINT does by default; so does any such signal after the one that quits (the
// tools run in a process group of their own, so this is how a terminal stops a run whose tool hangs). The signal
// handler only writes a byte into a pipe, which those threads read, or restores the default action and raises
// the signal again. One may live at a time.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void()> onInterrupt, std::function<void(int status)> onQuit = {});
    ~InterruptWatch();  // the former signal actions are back
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

private:
    // Calls `call` with every byte other than the end byte that comes through the pipe: a signal's number.
    static void Watch(int readEnd, const std::function<void(int signalNumber)>& call);

    std::function<void()> m_onInterrupt;
    std::function<void(int)> m_onQuit;
    int m_interruptPipe[2] = {-1, -1};
    int m_quitPipe[2] = {-1, -1};
    struct sigaction m_formerAction { };
    struct sigaction m_formerTermAction { };
    struct sigaction m_formerHangupAction { };
    std::thread m_interruptWatcher;
    std::thread m_quitWatcher;
};

}  // namespace quillory::cli
