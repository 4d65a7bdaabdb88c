#include "cli/InterruptWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace quillory::cli {

namespace {

constexpr char kInterrupt = 'i';
constexpr char kQuit = 'q';

// The pipe's write end for the signal handler; -1 while no watch lives.
std::atomic<int> g_interruptPipe {-1};
// The SIGINTs the watch that lives has caught.
std::atomic<int> g_interrupts {0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnInterruptSignal(int)
{
    const int savedErrno = errno;
    if (g_interrupts.fetch_add(1) > 0) {
        // Both calls are async-signal-safe; the raised signal is blocked until this handler returns.
        struct sigaction defaultAction { };
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        sigaction(SIGINT, &defaultAction, nullptr);
        raise(SIGINT);
    } else if (const int writeEnd = g_interruptPipe.load(); writeEnd != -1) {
        [[maybe_unused]] ssize_t written = write(writeEnd, &kInterrupt, 1);
    }
    errno = savedErrno;
}

}  // namespace

InterruptWatch::InterruptWatch(std::function<void()> onInterrupt)
    : m_onInterrupt(std::move(onInterrupt))
{
    if (pipe2(m_pipe, O_CLOEXEC) != 0)
        return;  // without the pipe Ctrl-C keeps its default action
    g_interruptPipe = m_pipe[1];
    g_interrupts = 0;
    struct sigaction action { };
    action.sa_handler = OnInterruptSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_formerAction);
    m_watcher = std::thread([this] { Watch(); });
}

InterruptWatch::~InterruptWatch()
{
    if (m_pipe[0] == -1)
        return;
    sigaction(SIGINT, &m_formerAction, nullptr);
    g_interruptPipe = -1;
    [[maybe_unused]] ssize_t written = write(m_pipe[1], &kQuit, 1);
    m_watcher.join();
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void InterruptWatch::Watch()
{
    for (;;) {
        char byte = 0;
        ssize_t got = read(m_pipe[0], &byte, 1);
        if (got == -1 && errno == EINTR)
            continue;
        if (got != 1 || byte == kQuit)
            return;
        m_onInterrupt();
    }
}

}  // namespace quillory::cli
