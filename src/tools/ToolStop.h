#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include <sys/types.h>

namespace quillory {

// The stop of one run's tools: Stop ends every tool started under it that still runs (SIGTERM to its process
// group, which the tool leads) and keeps any further one from starting. Callable from any thread.
class ToolStop {
public:
    void Stop();
    bool IsStopped() const;

    // The launcher's: runs `start` (which starts a tool and returns its pid, or -1) and keeps the tool, unless the
    // stop has come: then nothing starts and the result is -1.
    pid_t Start(const std::function<pid_t()>& start);
    // The launcher's: the tool has ended; it is forgotten before it is reaped, so that no other process is signalled.
    void Forget(pid_t tool);

private:
    mutable std::mutex m_mutex;
    bool m_stopped = false;
    std::vector<pid_t> m_tools;
};

}  // namespace quillory
