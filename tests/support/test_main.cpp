// The tests' main. A run whose tests were all skipped and none failed ends with kSkipped, which ctest counts as
// skipped; gtest also reports the tests of a suite whose set-up failed as skipped, and that run fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
constexpr int kSkipped = 77;
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (RUN_ALL_TESTS() != 0)
        return 1;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    return unit.skipped_test_count() > 0 && unit.successful_test_count() == 0 ? kSkipped : 0;
}
