#include "progress/OrderedJobs.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace quillory {

namespace {

struct FinishedJob {
    std::size_t index;
    bool succeeded;
};

// The jobs in work, one thread each. A job that ends queues its index for the calling thread; the destructor
// waits for every job still in work, so that no job outlives the run, even when the calling thread throws.
class JobsInWork {
public:
    explicit JobsInWork(const std::function<bool(std::size_t)>& work)
        : m_work(work)
    {
    }
    ~JobsInWork()
    {
        for (auto& [index, thread] : m_threads)
            thread.join();
    }
    JobsInWork(const JobsInWork&) = delete;
    JobsInWork& operator=(const JobsInWork&) = delete;

    // Throws when the job's thread cannot be started; the job is then not in work.
    void Start(std::size_t index)
    {
        const auto slot = m_threads.try_emplace(index).first;
        try {
            slot->second = std::thread([this, index] { Run(index); });
        } catch (...) {
            m_threads.erase(slot);
            throw;
        }
    }

    // An error of the run itself, thrown again as a job's would be.
    void NoteError(std::exception_ptr error)
    {
        std::lock_guard lock(m_mutex);
        if (!m_error)
            m_error = error;
    }

    std::size_t Count() const { return m_threads.size(); }

    // Whether a job in work is one that job `index` must follow.
    bool HoldsBack(std::size_t index, const std::function<bool(std::size_t, std::size_t)>& mustFollow) const
    {
        return mustFollow && std::any_of(m_threads.begin(), m_threads.end(), [&](const auto& inWork) {
            return mustFollow(index, inWork.first);
        });
    }

    // Waits until a job ends; it is no longer in work.
    FinishedJob AwaitFinished()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_finished.empty(); });
        const FinishedJob finished = m_finished.front();
        m_finished.pop_front();
        lock.unlock();
        const auto thread = m_threads.find(finished.index);
        thread->second.join();
        m_threads.erase(thread);
        return finished;
    }

    // The first exception a job threw, once no job is in work.
    void RethrowError() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    void Run(std::size_t index)
    {
        bool succeeded = false;
        std::exception_ptr error;
        try {
            succeeded = m_work(index);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(m_mutex);
        if (error && !m_error)
            m_error = error;
        m_finished.push_back({index, succeeded});
        m_changed.notify_one();
    }

    const std::function<bool(std::size_t)>& m_work;
    std::map<std::size_t, std::thread> m_threads;  // by job index; used by the calling thread only
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<FinishedJob> m_finished;
    std::exception_ptr m_error;
};

}  // namespace

JobsEnd RunOrderedJobs(const OrderedJobs& jobs)
{
    const std::size_t window = std::max<std::size_t>(jobs.parallel, 1);
    bool stopped = false;
    bool failed = false;
    JobsInWork inWork(jobs.work);
    std::vector<bool> finished(jobs.count, false);
    std::size_t oldest = 0;  // the first job of the list that has not finished
    std::size_t next = 0;
    std::uint64_t held = 0;  // the shares of the jobs in work
    const auto shareOf = [&](std::size_t index) { return jobs.share ? jobs.share(index) : 0; };
    const auto fits = [&](std::size_t index) {
        return inWork.Count() == 0 || (held <= jobs.capacity && shareOf(index) <= jobs.capacity - held);
    };
    for (;;) {
        while (!stopped && !failed && next < jobs.count && next < oldest + window
            && !inWork.HoldsBack(next, jobs.mustFollow) && fits(next)) {
            if (jobs.stopRequested && jobs.stopRequested()) {
                stopped = true;
            } else {
                try {
                    inWork.Start(next);
                    held += shareOf(next);
                    ++next;
                } catch (...) {  // a thread that cannot be started fails the run once the jobs in work have ended
                    inWork.NoteError(std::current_exception());
                    failed = true;
                }
            }
        }
        if (inWork.Count() == 0)
            break;
        const FinishedJob job = inWork.AwaitFinished();
        failed = failed || !job.succeeded;
        held -= shareOf(job.index);
        finished[job.index] = true;
        while (oldest < jobs.count && finished[oldest])
            ++oldest;
        if (jobs.finished)
            jobs.finished(job.index, job.succeeded);
    }
    inWork.RethrowError();
    if (stopped)
        return JobsEnd::Stopped;
    return failed ? JobsEnd::Failed : JobsEnd::Completed;
}

}  // namespace quillory
