/*
 * Keeps one flag under a mutex, set by Signal and cleared by whoever takes it, so several signals
 * before a wait count as one.
 */
#include "platform/AutoResetEvent.h"

#include <utility>

namespace quillory {

void AutoResetEvent::Signal()
{
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_changed.notify_one();
}

void AutoResetEvent::Wait()
{
    std::unique_lock lock(m_mutex);
    // The predicate covers spurious wakeups and a signal that came before the wait began.
    m_changed.wait(lock, [this] { return m_signalled; });
    m_signalled = false;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [this] { return m_signalled; }))
        return false;
    m_signalled = false;
    return true;
}

bool AutoResetEvent::TryTake()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_signalled, false);
}

void AutoResetEvent::Reset()
{
    std::lock_guard lock(m_mutex);
    m_signalled = false;
}

}  // namespace quillory
