#include "match/ScanMatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillory;

namespace {

// The verdict on the pages measured, in any order: found only when the best passes the alignment's least and is
// at least three times the runner-up, ambiguous when the runner-up passes it too; the pages named are the two
// best (ties to the lower page).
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
        {"exactly three times the runner-up", {{5, 2.0}, {2, 6.0}}, MatchKind::Found, {2, 6.0}, {5, 2.0}},
        {"just under three times", {{5, 2.1}, {2, 6.2}}, MatchKind::NotFound, {2, 6.2}, {5, 2.1}},
        {"two pages that both pass", {{5, 6.0}, {2, 17.9}}, MatchKind::Ambiguous, {2, 17.9}, {5, 6.0}},
        {"the runner-up just under the least", {{5, 5.9}, {2, 17.0}}, MatchKind::NotFound, {2, 17.0}, {5, 5.9}},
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
