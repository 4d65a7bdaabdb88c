#pragma once

#include "platform/AutoResetEvent.h"
#include "support/BoundedWait.h"

#include <functional>
#include <thread>

namespace quillory::testing {

// A worker thread that runs `body` and can stop at checkpoints until the test lets it go on, so that a test
// acts (presses a button, looks at a view) at a chosen moment of the worker's run.
class WorkerThread {
public:
    explicit WorkerThread(std::function<void(WorkerThread&)> body)
        : m_thread([this, body] { body(*this); })
    {
    }
    ~WorkerThread()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Worker side: stop here until the test calls Resume.
    void Checkpoint()
    {
        m_arrived.Signal();
        AwaitOrEnd(m_resume, "the test to resume the worker");
    }
    // Test side.
    void AwaitCheckpoint() { AwaitOrEnd(m_arrived, "the worker to reach its checkpoint"); }
    void Resume() { m_resume.Signal(); }
    void Join() { m_thread.join(); }

private:
    AutoResetEvent m_arrived;
    AutoResetEvent m_resume;
    std::thread m_thread;  // last, so that it starts once the events exist
};

}  // namespace quillory::testing
