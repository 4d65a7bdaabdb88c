#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

namespace quillory {

// How a run of ordered jobs ended.
enum class JobsEnd { Completed, Stopped, Failed };

// A run of jobs numbered 0 ... count - 1 in list order, up to `parallel` of them at once.
struct OrderedJobs {
    std::size_t count = 0;
    // The jobs in work lie within this many places of the list, from the first one not finished; 0 counts as 1.
    std::size_t parallel = 1;
    // Does one job, on a thread of its own; true when it succeeded. An exception counts as a failure and is
    // thrown again by RunOrderedJobs once every job in work has finished; so is the error of a thread that
    // cannot be started.
    std::function<bool(std::size_t index)> work;
    // Whether job `later` must not start while the earlier job `earlier` is in work (they write the same
    // file); empty when no two jobs share anything.
    std::function<bool(std::size_t later, std::size_t earlier)> mustFollow;
    // What job `index` holds of `capacity` while it is in work (memory, say); empty: nothing. A job starts only
    // when its share fits the capacity less the shares of the jobs in work, or when no job is in work.
    std::function<std::uint64_t(std::size_t index)> share;
    std::uint64_t capacity = std::numeric_limits<std::uint64_t>::max();
    // Polled on the calling thread right before each start; true starts no further job. Empty: never.
    std::function<bool()> stopRequested;
    // Called on the calling thread for every finished job, in the order the jobs finish. May be empty.
    std::function<void(std::size_t index, bool succeeded)> finished;
};

// Runs the jobs. They start in list order: the next one starts when it lies within `parallel` places of the
// first job not finished, no job it must follow is in work and its share fits (until then the jobs after it
// wait too). So the started jobs are always the first ones of the list, and when a job fails (or is slow), at
// most parallel - 1 after it have started. A stop request or a failed job starts no further job; every job that
// has started is finished and reported before the call returns. Stopped when a stop was requested, else Failed
// when a job failed, else Completed.
JobsEnd RunOrderedJobs(const OrderedJobs& jobs);

}  // namespace quillory
