/*
 * Checks RunOrderedJobs, which runs numbered jobs on threads, starts them in list order and
 * reports each one's end on the calling thread. Most tests go through GatedJobs, where a job hangs
 * until the test gives it an outcome. A test sets the limits, calls Start, waits for the expected
 * jobs to be in work, ends one and waits for its report, and so moves the run on step by step. One
 * mutex and one condition variable guard what the threads share. The recorded results are compared
 * after Join, when the run is over.
 */
#include "progress/OrderedJobs.h"

#include "support/NoNewThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace quillory {
namespace {

// How a gated job ends: by returning true, by returning false, or by an exception.
enum class Outcome { Succeed, Fail, Throw };

using Jobs = std::set<std::size_t>;

// Jobs that each wait until the test ends them with an outcome, so that a test sees exactly which jobs are in
// work at every moment. The run goes on a thread of its own.
class GatedJobs {
public:
    explicit GatedJobs(std::size_t count)
    {
        jobs.count = count;
        // The callbacks hold a pointer to this object, so it has to stay where it is while the run
        // lasts. A test may add limits to jobs or replace a callback, but only before Start.
        jobs.work = [this](std::size_t index) { return Work(index); };
        jobs.finished = [this](std::size_t index, bool succeeded) {
            std::lock_guard lock(m_mutex);
            finishOrder.push_back(index);
            if (!succeeded)
                failedJobs.insert(index);
            // Stays true only if all reports came on the thread that called RunOrderedJobs; one
            // report from another thread makes it false for good.
            finishedOnCallingThread = finishedOnCallingThread && std::this_thread::get_id() == m_runner.get_id();
            m_changed.notify_all();
        };
    }
    // A failed ASSERT leaves a test early. Without the join here the thread would be destroyed
    // while still joinable, which ends the whole program.
    ~GatedJobs() { Join(); }

    void Start()
    {
        m_runner = std::thread([this] {
            try {
                end = RunOrderedJobs(jobs);
            } catch (const std::runtime_error& error) {
                thrown = error.what();
                std::lock_guard lock(m_mutex);
                // Counts the jobs still waiting at their gate and those whose exception is on its
                // way out. A run that cleans up properly gives 0.
                inWorkWhenThrown = m_inWork.size() + m_leaving;
            }
            // The lock taken in the catch block has been released by now; holding it here would
            // hang, as the mutex cannot be locked twice by one thread.
            std::lock_guard lock(m_mutex);
            m_runEnded = true;
            m_changed.notify_all();
        });
    }
    // Waits until exactly `expected` are in work (they hang there until ended); false after 30 s, a hang.
    bool AwaitInWork(const Jobs& expected)
    {
        std::unique_lock lock(m_mutex);
        // The sets must be equal. One job too many fails the wait as well, because it hangs at its
        // gate and keeps the sets different.
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_inWork == expected; });
    }
    // Waits until `count` jobs have been reported finished; false after 30 s.
    bool AwaitFinished(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return finishOrder.size() == count; });
    }
    void End(std::size_t index, Outcome outcome)
    {
        std::lock_guard lock(m_mutex);
        // May come before the job has reached its gate: the outcome is kept, and the job then
        // passes straight through.
        m_outcomes[index] = outcome;
        m_changed.notify_all();
    }
    // Waits for the run's end. A run that does not end within 30 s (a job started that the test does not end)
    // is failed, and every job is let go so that the test does not hang.
    void Join()
    {
        // After a first Join, or without a Start, there is nothing to wait for. That lets the
        // destructor call this again.
        if (!m_runner.joinable())
            return;
        {
            // The inner block releases the mutex before the thread is joined; jobs that are let go
            // need it to leave their gate.
            std::unique_lock lock(m_mutex);
            EXPECT_TRUE(m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_runEnded; }))
                << "the run goes on with the jobs " << ::testing::PrintToString(m_inWork);
            // Set after a good run too, where no job is waiting any more and it has no effect.
            m_releaseAll = true;
            m_changed.notify_all();
        }
        m_runner.join();
    }

    Jobs Started()
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }

    OrderedJobs jobs;
    std::optional<JobsEnd> end;
    std::string thrown;
    // Starts at a value no test expects, so that 0 can only come from the count made when an
    // exception was caught.
    std::size_t inWorkWhenThrown = 99;
    std::vector<std::size_t> finishOrder;
    std::map<std::size_t, Jobs> finishedWhenStarted;  // the jobs reported finished when a job began its work
    Jobs failedJobs;
    bool finishedOnCallingThread = true;
    // The highest number of jobs at their gates at one time.
    std::size_t mostInWork = 0;

private:
    bool Work(std::size_t index)
    {
        std::unique_lock lock(m_mutex);
        m_started.insert(index);
        // A copy of the reports made so far, taken as the job begins. It tells later which jobs
        // had finished before this one started.
        finishedWhenStarted[index] = Jobs(finishOrder.begin(), finishOrder.end());
        m_inWork.insert(index);
        mostInWork = std::max(mostInWork, m_inWork.size());
        m_changed.notify_all();
        // Waiting gives up the mutex, so the other jobs, the reports and the test can go on
        // meanwhile.
        m_changed.wait(lock, [&] { return m_outcomes.contains(index) || m_releaseAll; });
        // The job leaves the set before its end is reported. An empty place here does not yet mean
        // a finished job, which is why tests also call AwaitFinished.
        m_inWork.erase(index);
        m_changed.notify_all();
        // A job let go by Join without an outcome counts as a success, so that the run can come to
        // its end.
        const Outcome outcome = m_outcomes.contains(index) ? m_outcomes[index] : Outcome::Succeed;
        if (outcome == Outcome::Throw) {
            ++m_leaving;  // still in work until the exception has left the job
            // The mutex must be free before the exception starts, because the destructor that
            // counts m_leaving down locks it again.
            lock.unlock();
            LeaveByException();
        }
        return outcome == Outcome::Succeed;
    }
    [[noreturn]] void LeaveByException()
    {
        struct Leaving {
            GatedJobs& jobs;
            // Runs while the exception unwinds this function, so the job counts as being in work
            // until then.
            ~Leaving()
            {
                std::lock_guard lock(jobs.m_mutex);
                --jobs.m_leaving;
            }
        } leaving {*this};
        throw std::runtime_error("job failed by an exception");
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Jobs m_started;
    Jobs m_inWork;
    std::size_t m_leaving = 0;
    std::map<std::size_t, Outcome> m_outcomes;
    bool m_releaseAll = false;
    bool m_runEnded = false;
    std::thread m_runner;
};

// The numbers from first up to, but without, end; the set is empty when end is not above first.
Jobs Range(std::size_t first, std::size_t end)
{
    Jobs jobs;
    for (std::size_t i = first; i < end; ++i)
        jobs.insert(i);
    return jobs;
}

// Ends the jobs in work one by one, the oldest or the newest first, and checks at each step that the jobs in
// work are those not finished among the `parallel` places from the first one not finished.
struct WindowCase {
    std::size_t count;
    std::size_t parallel;
    bool newestFirst;
};

class OrderedJobsWindowTest : public ::testing::TestWithParam<WindowCase> { };

TEST_P(OrderedJobsWindowTest, KeepsTheJobsOfTheWindowInWorkAndFinishesEachOnce)
{
    const WindowCase c = GetParam();
    GatedJobs gated(c.count);
    gated.jobs.parallel = c.parallel;
    gated.Start();

    // A limit of 0 is expected to behave like 1, so that the run still moves on.
    const std::size_t window = std::max<std::size_t>(c.parallel, 1);
    Jobs ended;
    // The window starts at the oldest job not ended, so a newer job that ends early makes no room.
    // With 7 jobs and 2 places, newest first: {0, 1} are in work; ending 1 leaves only {0}; ending
    // 0 then moves the window on to {2, 3}.
    auto expectedInWork = [&] {
        std::size_t oldest = 0;
        while (ended.contains(oldest))
            ++oldest;
        Jobs inWork;
        for (std::size_t i = oldest; i < std::min(c.count, oldest + window); ++i)
            if (!ended.contains(i))
                inWork.insert(i);
        return inWork;
    };
    std::vector<std::size_t> endOrder;
    // Stops when nothing is left to be in work. With no jobs at all the body never runs, and the
    // run must complete by itself.
    for (Jobs inWork = expectedInWork(); !inWork.empty(); inWork = expectedInWork()) {
        ASSERT_TRUE(gated.AwaitInWork(inWork)) << "waiting for " << ::testing::PrintToString(inWork);
        const std::size_t ending = c.newestFirst ? *inWork.rbegin() : *inWork.begin();
        gated.End(ending, Outcome::Succeed);
        endOrder.push_back(ending);
        ended.insert(ending);
        // Waiting for the report before ending the next job fixes the order of the reports, which
        // is compared with endOrder below.
        ASSERT_TRUE(gated.AwaitFinished(endOrder.size()));
    }
    gated.Join();

    EXPECT_EQ(gated.end, JobsEnd::Completed);
    EXPECT_EQ(gated.Started(), Range(0, c.count));
    EXPECT_EQ(gated.finishOrder, endOrder);
    // With fewer jobs than places, such as 3 jobs and 8 places, the number of jobs is the limit.
    EXPECT_EQ(gated.mostInWork, std::min(window, c.count));
    EXPECT_TRUE(gated.finishedOnCallingThread);
    for (std::size_t i = window; i < c.count; ++i) {
        // Job i may start once the jobs 0 to i - window have finished. With 3 places, job 5 needs
        // 0, 1 and 2: the range ends before 5 + 1 - 3 = 3.
        const Jobs before = Range(0, i + 1 - window);
        const Jobs& finished = gated.finishedWhenStarted[i];
        EXPECT_TRUE(std::includes(finished.begin(), finished.end(), before.begin(), before.end()))
            << "job " << i << " started before the jobs up to " << i - window << " had finished";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, OrderedJobsWindowTest,
    ::testing::Values(WindowCase {6, 1, false}, WindowCase {7, 2, false}, WindowCase {7, 2, true},
        WindowCase {10, 3, true}, WindowCase {12, 8, false}, WindowCase {12, 8, true}, WindowCase {3, 8, true},
        WindowCase {4, 0, false}, WindowCase {0, 4, false}),
    [](const auto& tested) {
        const WindowCase& c = tested.param;
        return "Jobs" + std::to_string(c.count) + "_Parallel" + std::to_string(c.parallel)
            + (c.newestFirst ? "_NewestFirst" : "_OldestFirst");
    });

// Job 1 of three in work fails, by its result or by an exception.
class OrderedJobsFailureTest : public ::testing::TestWithParam<Outcome> { };

TEST_P(OrderedJobsFailureTest, AFailedJobStartsNoFurtherJobAndTheJobsInWorkFinish)
{
    const Outcome failure = GetParam();
    GatedJobs gated(10);
    gated.jobs.parallel = 3;
    gated.Start();
    ASSERT_TRUE(gated.AwaitInWork({0, 1, 2}));

    gated.End(1, failure);
    // The failure must have been reported before the other two end. Only then does ending them
    // show that the places they free stay empty.
    ASSERT_TRUE(gated.AwaitFinished(1));
    gated.End(2, Outcome::Succeed);
    gated.End(0, Outcome::Succeed);
    gated.Join();

    EXPECT_EQ(gated.Started(), (Jobs {0, 1, 2}));
    EXPECT_EQ(gated.finishOrder.size(), 3u);
    EXPECT_EQ(gated.finishOrder.front(), 1u);
    // A job that throws is reported as not succeeded too, before its exception reaches the caller.
    EXPECT_EQ(gated.failedJobs, (Jobs {1}));
    if (failure == Outcome::Fail) {
        EXPECT_EQ(gated.end, JobsEnd::Failed);
        EXPECT_EQ(gated.thrown, "");
    } else {  // thrown again once the other jobs in work have finished
        // RunOrderedJobs did not return, so the result was never assigned.
        EXPECT_EQ(gated.end, std::nullopt);
        EXPECT_EQ(gated.thrown, "job failed by an exception");
        EXPECT_EQ(gated.inWorkWhenThrown, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, OrderedJobsFailureTest, ::testing::Values(Outcome::Fail, Outcome::Throw),
    [](const auto& test) { return test.param == Outcome::Fail ? "Result" : "Exception"; });

// The stop request comes true at the chosen poll; a poll comes right before each start. The jobs that start
// end one by one in list order; the failing job, when there is one, fails.
struct StopCase {
    const char* name;
    // Polls count from 1, so 4 means just before a fourth start.
    int stopAtPoll;
    std::optional<std::size_t> failing;
    Jobs started;
    // How often the stop request must have been asked by the end of the run.
    int polls;
    JobsEnd end;
};

class OrderedJobsStopTest : public ::testing::TestWithParam<StopCase> { };

TEST_P(OrderedJobsStopTest, AStopRequestStartsNoFurtherJobAndTheJobsInWorkFinish)
{
    const StopCase c = GetParam();
    GatedJobs gated(8);
    gated.jobs.parallel = 3;
    int polls = 0;
    // Once true it stays true. The counter needs no lock: it changes on the run's thread and is
    // read after Join.
    gated.jobs.stopRequested = [&] { return ++polls >= c.stopAtPoll; };
    gated.Start();
    // An empty `failing` equals no index, so all jobs succeed in those cases.
    auto outcome = [&](std::size_t index) { return index == c.failing ? Outcome::Fail : Outcome::Succeed; };
    if (!c.started.empty()) {
        // At most the first three can be in work at once; the later ones start as the earlier ones
        // end.
        ASSERT_TRUE(gated.AwaitInWork(Range(0, std::min<std::size_t>(3, c.started.size()))));
    }
    std::size_t ended = 0;
    for (std::size_t index : c.started) {
        gated.End(index, outcome(index));
        ASSERT_TRUE(gated.AwaitFinished(++ended));
    }
    gated.Join();

    EXPECT_EQ(gated.end, c.end);
    EXPECT_EQ(gated.Started(), c.started);
    EXPECT_EQ(gated.finishOrder.size(), c.started.size());
    EXPECT_EQ(polls, c.polls);
}

// Polls 1 to 3 come before the starts of 0, 1 and 2. The fourth comes when job 0 has ended and
// makes room for 3. If it stops the run, a later failure of job 1 no longer changes the result
// from Stopped. If job 0 itself fails, there is no fourth poll, and the result is Failed.
INSTANTIATE_TEST_SUITE_P(Stops, OrderedJobsStopTest,
    ::testing::Values(StopCase {"BeforeTheFirstJob", 1, {}, {}, 1, JobsEnd::Stopped},
        StopCase {"WhileTheFirstJobsAreInWork", 4, {}, {0, 1, 2}, 4, JobsEnd::Stopped},
        StopCase {"AfterMoreStarts", 6, {}, {0, 1, 2, 3, 4}, 6, JobsEnd::Stopped},
        StopCase {"BeforeAFailureOfAJobInWork", 4, 1, {0, 1, 2}, 4, JobsEnd::Stopped},
        StopCase {"NotPolledAfterAFailure", 4, 0, {0, 1, 2}, 3, JobsEnd::Failed}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(OrderedJobs, AJobWaitsWhileAJobItMustFollowIsInWorkAndSoDoTheJobsAfterIt)
{
    GatedJobs gated(5);
    gated.jobs.parallel = 4;
    // Only the pair of 2 and 0 is bound. Job 3 is free to run by this rule and is held up merely
    // because 2 comes before it in the list.
    gated.jobs.mustFollow = [](std::size_t later, std::size_t earlier) { return later == 2 && earlier == 0; };
    gated.Start();

    // Four places would allow 0 to 3 in work, but 2 waits for 0.
    ASSERT_TRUE(gated.AwaitInWork({0, 1}));
    gated.End(1, Outcome::Succeed);
    ASSERT_TRUE(gated.AwaitFinished(1));
    gated.End(0, Outcome::Succeed);
    ASSERT_TRUE(gated.AwaitInWork({2, 3, 4}));
    // Ended without waiting for the reports in between, so only their number is checked below, not
    // their order.
    for (std::size_t index : {4, 3, 2})
        gated.End(index, Outcome::Succeed);
    gated.Join();

    EXPECT_EQ(gated.end, JobsEnd::Completed);
    EXPECT_EQ(gated.finishOrder.size(), 5u);
    EXPECT_EQ(gated.finishedWhenStarted[2], (Jobs {0, 1}));
    EXPECT_EQ(gated.finishedWhenStarted[3], (Jobs {0, 1}));  // in list order: 3 waited for 2
    EXPECT_EQ(gated.finishedWhenStarted[4], (Jobs {0, 1}));
}

TEST(OrderedJobs, AJobStartsOnlyWhenItsShareFitsBesideTheSharesInWorkAndSoDoTheJobsAfterIt)
{
    // Shares of 10: 0 and 1 fit together, 2 not beside them; 3 (9) not beside 2, 4 (1) beside 3; 5, above the
    // capacity, alone.
    const std::vector<std::uint64_t> shares {4, 5, 2, 9, 1, 12};
    GatedJobs gated(shares.size());
    gated.jobs.parallel = 6;
    // A full capacity is still allowed: 4 + 5 = 9 fits, adding 2 would make 11, and later 9 + 1 =
    // 10 fits exactly.
    gated.jobs.capacity = 10;
    gated.jobs.share = [&](std::size_t index) { return shares[index]; };
    gated.Start();

    ASSERT_TRUE(gated.AwaitInWork({0, 1}));
    gated.End(1, Outcome::Succeed);
    ASSERT_TRUE(gated.AwaitFinished(1));
    ASSERT_TRUE(gated.AwaitInWork({0, 2}));  // 3 does not fit beside 0 and 2
    gated.End(0, Outcome::Succeed);
    ASSERT_TRUE(gated.AwaitFinished(2));
    // Job 4 would fit beside 2, as 2 + 1 = 3, but 3 comes first and does not fit: 2 + 9 = 11.
    ASSERT_TRUE(gated.AwaitInWork({2}));
    gated.End(2, Outcome::Succeed);
    ASSERT_TRUE(gated.AwaitInWork({3, 4}));
    gated.End(3, Outcome::Succeed);
    gated.End(4, Outcome::Succeed);
    // The share of 12 exceeds the capacity by itself, so this job starts only when nothing else is
    // in work. Otherwise it could never run.
    ASSERT_TRUE(gated.AwaitInWork({5}));
    gated.End(5, Outcome::Succeed);
    gated.Join();

    EXPECT_EQ(gated.end, JobsEnd::Completed);
    EXPECT_EQ(gated.finishedWhenStarted[3], (Jobs {0, 1, 2}));
    EXPECT_EQ(gated.finishedWhenStarted[5], (Jobs {0, 1, 2, 3, 4}));
}

TEST(OrderedJobs, AnExceptionOnTheCallingThreadLeavesNoJobRunning)
{
    GatedJobs gated(6);
    gated.jobs.parallel = 3;
    // Takes the place of the recording callback, so finishOrder stays empty and AwaitFinished
    // cannot be used here.
    gated.jobs.finished = [](std::size_t, bool) { throw std::runtime_error("report failed"); };
    gated.Start();
    ASSERT_TRUE(gated.AwaitInWork({0, 1, 2}));

    // All three have to be let go: the exception may leave the run only when no job is in work any
    // more.
    for (std::size_t index : {0, 1, 2})
        gated.End(index, Outcome::Succeed);
    gated.Join();

    EXPECT_EQ(gated.thrown, "report failed");
    EXPECT_EQ(gated.inWorkWhenThrown, 0u);
    EXPECT_EQ(gated.Started(), (Jobs {0, 1, 2}));
}

TEST(OrderedJobs, AJobThreadThatCannotBeStartedFailsTheRunOnceTheJobsInWorkHaveEnded)
{
    GatedJobs gated(5);
    gated.jobs.parallel = 4;
    std::optional<testing::NoNewThreads> noThreads;
    // Written on the run's thread and read by the test while the run goes on, hence atomic.
    std::atomic<int> polls = 0;
    gated.jobs.stopRequested = [&] {  // just before each start, on the run's thread
        // The first two threads exist by the third poll, so the block on new threads hits exactly
        // the third start.
        if (++polls == 3)
            noThreads.emplace();
        return false;
    };
    gated.Start();
    ASSERT_TRUE(gated.AwaitInWork({0, 1}));
    while (polls.load() < 3)  // the third start fails now, while the first two jobs are in work
        std::this_thread::yield();

    gated.End(1, Outcome::Succeed);
    gated.End(0, Outcome::Succeed);
    gated.Join();
    // Lifted only after Join, so that it covers the run to its end.
    noThreads.reset();

    // The wording depends on the system, so it is enough that there is one.
    EXPECT_NE(gated.thrown, "");  // the system's error
    EXPECT_EQ(gated.inWorkWhenThrown, 0u);
    EXPECT_EQ(gated.Started(), (Jobs {0, 1}));
    EXPECT_EQ(gated.finishOrder.size(), 2u);
    // No poll follows the failed start, so no further start was tried although jobs were left.
    EXPECT_EQ(polls, 3);
}

TEST(OrderedJobs, RunsEveryJobOnceWithoutGates)
{
    for (std::size_t parallel : {1, 2, 8, 64}) {
        std::mutex mutex;
        // A multiset keeps duplicates, so a job that ran twice would show; a plain set would hide
        // it.
        std::multiset<std::size_t> done;
        OrderedJobs jobs;
        jobs.count = 200;
        jobs.parallel = parallel;
        jobs.work = [&](std::size_t index) {
            // The work runs on several threads at once and shares one container. The counter of
            // reports below needs no lock, as the reports come on the calling thread.
            std::lock_guard lock(mutex);
            done.insert(index);
            return true;
        };
        std::size_t reported = 0;
        jobs.finished = [&](std::size_t, bool) { ++reported; };

        EXPECT_EQ(RunOrderedJobs(jobs), JobsEnd::Completed) << parallel;
        std::multiset<std::size_t> all;
        for (std::size_t i = 0; i < 200; ++i)
            all.insert(i);
        EXPECT_EQ(done, all) << parallel;
        EXPECT_EQ(reported, 200u) << parallel;
    }
}

}  // namespace
}  // namespace quillory
