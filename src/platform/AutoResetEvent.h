#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quillory {

// An event that stays signalled until one waiter takes the signal, which resets it.
class AutoResetEvent {
public:
    void Signal();
    // Waits until signalled; takes the signal.
    void Wait();
    // Waits at most `timeout`; true (and the signal taken) when it was signalled in time.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Never waits: true (and the signal taken) when it is signalled now.
    bool TryTake();
    // Drops a pending signal.
    void Reset();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;
};

}  // namespace quillory
