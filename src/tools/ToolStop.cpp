#include "tools/ToolStop.h"

#include <signal.h>

#include <algorithm>

namespace quillory {

void ToolStop::Stop()
{
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    for (pid_t tool : m_tools)
        kill(-tool, SIGTERM);
}

bool ToolStop::IsStopped() const
{
    std::lock_guard lock(m_mutex);
    return m_stopped;
}

pid_t ToolStop::Start(const std::function<pid_t()>& start)
{
    // Held across the start: a stop that comes meanwhile finds the tool kept.
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return -1;
    const pid_t tool = start();
    if (tool > 0)
        m_tools.push_back(tool);
    return tool;
}

void ToolStop::Forget(pid_t tool)
{
    std::lock_guard lock(m_mutex);
    m_tools.erase(std::remove(m_tools.begin(), m_tools.end(), tool), m_tools.end());
}

}  // namespace quillory
