#include "cli/InterruptWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace quillory::cli {

namespace {

constexpr char kEnd = 'e';  // no signal's number

// The pipes' write ends for the signal handler; -1 while no watch lives (or it has no quit action).
std::atomic<int> g_interruptPipe {-1};
std::atomic<int> g_quitPipe {-1};
// The SIGINTs the watch that lives has caught, and the signals that asked it to quit.
std::atomic<int> g_interrupts {0};
std::atomic<int> g_quits {0};
static_assert(std::atomic<int>::is_always_lock_free);

void WriteByte(int fd, char byte)
{
    [[maybe_unused]] ssize_t written = write(fd, &byte, 1);
}

// Both calls are async-signal-safe; the raised signal is blocked until the handler returns.
void EndAsByDefault(int signalNumber)
{
    struct sigaction defaultAction { };
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signalNumber, &defaultAction, nullptr);
    raise(signalNumber);
}

extern "C" void OnWatchedSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int interruptPipe = g_interruptPipe.load();
    const int quitPipe = g_quitPipe.load();
    if (signalNumber == SIGINT && g_interrupts.fetch_add(1) == 0 && interruptPipe != -1)
        WriteByte(interruptPipe, static_cast<char>(signalNumber));
    else if (g_quits.fetch_add(1) == 0 && quitPipe != -1)
        WriteByte(quitPipe, static_cast<char>(signalNumber));
    else
        EndAsByDefault(signalNumber);
    errno = savedErrno;
}

void ClosePipe(int (&ends)[2])
{
    for (int& end : ends) {
        if (end != -1)
            close(end);
        end = -1;
    }
}

}  // namespace

InterruptWatch::InterruptWatch(std::function<void()> onInterrupt, std::function<void(int status)> onQuit)
    : m_onInterrupt(std::move(onInterrupt))
    , m_onQuit(std::move(onQuit))
{
    if (pipe2(m_interruptPipe, O_CLOEXEC) != 0)
        return;  // without the pipe Ctrl-C keeps its default action
    if (m_onQuit && pipe2(m_quitPipe, O_CLOEXEC) != 0)
        m_quitPipe[0] = m_quitPipe[1] = -1;  // a second Ctrl-C then ends the program at once
    g_interruptPipe = m_interruptPipe[1];
    g_quitPipe = m_quitPipe[1];
    g_interrupts = 0;
    g_quits = 0;
    struct sigaction action { };
    action.sa_handler = OnWatchedSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGHUP);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_formerAction);
    m_interruptWatcher = std::thread([this] { Watch(m_interruptPipe[0], [this](int) { m_onInterrupt(); }); });
    if (m_quitPipe[0] != -1) {
        sigaction(SIGTERM, &action, &m_formerTermAction);
        sigaction(SIGHUP, &action, &m_formerHangupAction);
        m_quitWatcher
            = std::thread([this] { Watch(m_quitPipe[0], [this](int signalNumber) { m_onQuit(128 + signalNumber); }); });
    }
}

InterruptWatch::~InterruptWatch()
{
    if (m_interruptPipe[0] == -1)
        return;
    sigaction(SIGINT, &m_formerAction, nullptr);
    if (m_quitPipe[0] != -1) {
        sigaction(SIGTERM, &m_formerTermAction, nullptr);
        sigaction(SIGHUP, &m_formerHangupAction, nullptr);
    }
    g_interruptPipe = -1;
    g_quitPipe = -1;
    WriteByte(m_interruptPipe[1], kEnd);
    m_interruptWatcher.join();
    if (m_quitWatcher.joinable()) {
        WriteByte(m_quitPipe[1], kEnd);
        m_quitWatcher.join();
    }
    ClosePipe(m_interruptPipe);
    ClosePipe(m_quitPipe);
}

void InterruptWatch::Watch(int readEnd, const std::function<void(int)>& call)
{
    for (;;) {
        char byte = 0;
        ssize_t got = read(readEnd, &byte, 1);
        if (got == -1 && errno == EINTR)
            continue;
        if (got != 1 || byte == kEnd)
            return;
        call(byte);
    }
}

}  // namespace quillory::cli
