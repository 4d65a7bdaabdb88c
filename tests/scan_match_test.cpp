#include "match/ScanMatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillory;

namespace {

// The verdict on the pages measured, in any order: found only when the best passes the alignment's least and is
// at least twice the runner-up; the pages named are the two best (ties to the lower page).
TEST(ScanMatchTest, TheBestPageIsFoundOnlyWhenSureOfIt)
{
    struct Case {
        const char* what;
        std::vector<PageFit> measured;
        MatchKind kind;
        PageFit best;
        PageFit runnerUp;
    };
    const Case cases[] = {
        {"a right page far above wrong ones", {{3, 1.4}, {7, 24.0}, {9, 1.2}}, MatchKind::Found, {7, 24.0}, {3, 1.4}},
        {"exactly twice the runner-up", {{5, 3.0}, {2, 6.0}}, MatchKind::Found, {2, 6.0}, {5, 3.0}},
        {"just under twice", {{5, 3.1}, {2, 6.0}}, MatchKind::Ambiguous, {2, 6.0}, {5, 3.1}},
        {"twins", {{15, 28.3}, {14, 28.3}, {30, 1.3}}, MatchKind::Ambiguous, {14, 28.3}, {15, 28.3}},
        {"below the alignment's least", {{4, 5.9}, {8, 1.0}}, MatchKind::NotFound, {4, 5.9}, {8, 1.0}},
        {"a plate: nothing fits", {{4, 1.3}, {8, 1.3}}, MatchKind::NotFound, {4, 1.3}, {8, 1.3}},
        {"one page measured", {{6, 12.0}}, MatchKind::Found, {6, 12.0}, {0, 0}},
        {"no page measured", {}, MatchKind::NotFound, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanMatch match = Judged(c.measured);
        EXPECT_EQ(match.kind, c.kind);
        EXPECT_EQ(match.best.page, c.best.page);
        EXPECT_DOUBLE_EQ(match.best.confidence, c.best.confidence);
        EXPECT_EQ(match.runnerUp.page, c.runnerUp.page);
        EXPECT_DOUBLE_EQ(match.runnerUp.confidence, c.runnerUp.confidence);
    }
}

}  // namespace
