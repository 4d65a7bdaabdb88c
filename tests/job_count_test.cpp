#include "progress/JobCount.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

struct JobCountCase {
    int requested;
    unsigned cores;
    std::optional<std::uint64_t> available;
    std::uint64_t peak;
    std::size_t expected;
};

TEST(JobCount, RequestedOrCoresHeldByTheMemoryAvailable)
{
    const JobCountCase cases[] {
        {0, 15, 20 * kGiB, kGiB, 15},  // absent: one per core
        {-3, 4, 20 * kGiB, kGiB, 4},  // a negative setting counts as absent
        {2, 15, 20 * kGiB, kGiB, 2},  // requested
        {32, 4, 64 * kGiB, kGiB, 32},  // more than the cores when asked for
        {0, 15, 6 * kGiB, kGiB, 6},  // memory holds the cores back
        {0, 15, 6 * kGiB + kGiB - 1, kGiB, 6},  // only whole peaks count
        {8, 15, 3 * kGiB, kGiB, 3},  // and a request too
        {8, 15, kGiB - 1, kGiB, 1},  // never below one
        {0, 15, 0, kGiB, 1}, {0, 0, std::nullopt, kGiB, 1},  // no core known
        {0, 15, std::nullopt, kGiB, 15},  // memory unknown: no bound
        {4, 15, 2 * kGiB, 0, 4},  // no peak: no bound
    };
    for (const JobCountCase& c : cases)
        EXPECT_EQ(JobCount(c.requested, c.cores, c.available, c.peak), c.expected)
            << c.requested << " requested, " << c.cores << " cores, " << c.available.value_or(0) << " bytes";
}

}  // namespace
}  // namespace quillory
