#include "tools/ToolEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quillory {
namespace {

using Environment = std::vector<std::string>;

struct EnvironmentCase {
    const char* name;
    Environment caller;
    // Compared in order. A replaced LC_ALL leaves its old place and goes to the end: LC_ALL=C,
    // LANG=C.UTF-8 becomes LANG=C.UTF-8, LC_ALL=C.UTF-8.
    Environment tool;
};

// C.UTF-8 is built into glibc; xx_XX.UTF-8 is installed nowhere, so a tool's setlocale would fall back to C.
const std::vector<EnvironmentCase> kCases = {
    {"no locale at all", {"PATH=/bin"}, {"PATH=/bin", "LC_ALL=C.UTF-8"}},
    {"LANG names a UTF-8 locale", {"LANG=C.UTF-8", "HOME=/h"}, {"LANG=C.UTF-8", "HOME=/h"}},
    {"codeset spelt utf8", {"LC_CTYPE=C.utf8"}, {"LC_CTYPE=C.utf8"}},
    {"LC_ALL=C overrides a UTF-8 LANG", {"LC_ALL=C", "LANG=C.UTF-8"}, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"}},
    {"LC_ALL=POSIX", {"LC_ALL=POSIX"}, {"LC_ALL=C.UTF-8"}},
    {"an empty LC_ALL does not count", {"LC_ALL=", "LC_CTYPE=C.UTF-8"}, {"LC_ALL=", "LC_CTYPE=C.UTF-8"}},
    {"LC_CTYPE before LANG", {"LC_CTYPE=C", "LANG=C.UTF-8"}, {"LC_CTYPE=C", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"}},
    {"a UTF-8 locale that is not installed", {"LANG=xx_XX.UTF-8"}, {"LANG=xx_XX.UTF-8", "LC_ALL=C.UTF-8"}},
    {"a name that only begins like LC_ALL", {"LC_ALLX=C.UTF-8"}, {"LC_ALLX=C.UTF-8", "LC_ALL=C.UTF-8"}},
};

TEST(ToolEnvironmentTest, KeepsAUtf8LocaleAndOtherwiseSetsLcAll)
{
    for (const EnvironmentCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolEnvironment(c.caller), c.tool);
    }
}

// Tools start from several threads at once, each asking about the same installed locale (C.UTF-8 is loaded
// from its files and unloaded when freed): a thread checker sees any loads that are not kept apart.
TEST(ToolEnvironmentTest, GivesTheSameAnswersFromManyThreadsAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kCalls = 200;
    const Environment caller = {"LANG=C.UTF-8", "PATH=/bin"};
    std::vector<int> sameAnswers(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int call = 0; call < kCalls; ++call)
                sameAnswers[t] += ToolEnvironment(caller) == caller ? 1 : 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(sameAnswers, std::vector<int>(kThreads, kCalls));
}

}  // namespace
}  // namespace quillory
