// The tests' main: gtest's, and a failure outside any test (a suite's set-up or tear-down) ends the run at once
// with status 1. Left to go on, gtest reports that suite's tests as skipped, and ctest counts a run that prints
// "[  SKIPPED ]" as skipped whatever its status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Listeners are called with gtest's own lock held: the listener keeps its own note of being inside a test.
class EndOnFailureOutsideTests : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_inTest = true; }
    void OnTestEnd(const testing::TestInfo&) override { m_inTest = false; }
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (result.failed() && !m_inTest) {
            std::fflush(stdout);
            std::_Exit(1);
        }
    }

    bool m_inTest = false;
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EndOnFailureOutsideTests);
    return RUN_ALL_TESTS();
}
