/*
 * Applies the floor of 1 last, so that even too little memory leaves one job.
 */
#include "progress/JobCount.h"

#include <algorithm>

namespace quillory {

std::size_t JobCount(
    int requested, unsigned cores, std::optional<std::uint64_t> availableBytes, std::uint64_t peakBytesPerJob)
{
    std::uint64_t count = requested > 0 ? static_cast<std::uint64_t>(requested) : cores;
    if (availableBytes && peakBytesPerJob > 0)
        count = std::min(count, *availableBytes / peakBytesPerJob);
    return static_cast<std::size_t>(std::max<std::uint64_t>(count, 1));
}

}  // namespace quillory
