/*
 * Compares the parser of meminfo text with a table of inputs, and the core count with the affinity
 * mask that the scheduler reports. The last test changes the affinity of the running thread, so
 * its steps depend on their order.
 */
#include "platform/MachineCapacity.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace quillory {
namespace {

TEST(MachineCapacity, ParsesTheMemAvailableLine)
{
    const struct {
        const char* meminfo;
        std::optional<std::uint64_t> expected;
    } cases[] {
        {"MemTotal:       32856348 kB\nMemFree:         1187688 kB\nMemAvailable:   20755376 kB\nBuffers: 1 kB\n",
            std::uint64_t(20755376) * 1024},
        {"MemAvailable: 0 kB\n", 0},
        {"MemAvailable:   12 kB", std::uint64_t(12) * 1024},  // no final line break
        {"MemTotal:       32856348 kB\nMemFree:         1187688 kB\n", std::nullopt},  // kernels before 3.14
        {"MemAvailable:   many kB\n", std::nullopt},
        {"MemAvailable:   12 MB\n", std::nullopt},
        {"MemAvailable:   12\n", std::nullopt},
        {"XMemAvailable:  12 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMemAvailable(c.meminfo), c.expected) << c.meminfo;
}

TEST(MachineCapacity, ThisMachineHasCoresAndKnownAvailableMemory)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(UsableCores(), static_cast<unsigned>(CPU_COUNT(&set)));
    ASSERT_TRUE(AvailableMemoryBytes().has_value());
    EXPECT_GT(*AvailableMemoryBytes(), 0u);
}

TEST(MachineCapacity, UsableCoresFollowTheAffinity)
{
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    // The lowest usable core need not be 0: with cores 4 to 7 allowed, the loop stops at 4. It
    // ends because sched_getaffinity succeeded, and such a mask holds at least one core.
    int first = 0;
    while (!CPU_ISSET(first, &original))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // The count is kept and compared only after the old mask is back, since a mask left at one
    // core would carry over into later tests.
    const unsigned cores = UsableCores();
    sched_setaffinity(0, sizeof original, &original);
    EXPECT_EQ(cores, 1u);
}

}  // namespace
}  // namespace quillory
