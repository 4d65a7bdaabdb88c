/*
 * Runs tables of texts through two number readers: LeadingInteger takes the number at the front of
 * a text and ignores the rest, while WholeNumber takes a text only as a whole and answers nullopt
 * for anything else.
 */
#include "settings/NumberRule.h"

#include <gtest/gtest.h>

#include <climits>

namespace quillory {
namespace {

TEST(LeadingInteger, ReadsTheNumberAtTheStartOfAText)
{
    // A sign counts only directly before a digit, so "- 5" gives 0, and a number too long for an
    // int stops at the limit instead of wrapping.
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"", 0},
        {"letters", 0},
        {"7", 7},
        {" 7", 7},
        {"\t7", 7},
        {"7 up", 7},
        {"12px", 12},
        {"-1", -1},
        {"+5", 5},
        {"- 5", 0},
        {"007", 7},
        {"300 dpi", 300},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.number) << '"' << c.text << '"';
}

// The one check of the command lines' numbers (quillory-cli's options and page numbers, fi_c44's options):
// both ends of the range are taken.
TEST(WholeNumber, DigitsOnlyWithinTheRangeBothEndsIncluded)
{
    // "-3" is refused although -9 to 9 contains it: the sign is what rules it out. 2147483648 is
    // INT_MAX + 1 and must not wrap into the range.
    const struct {
        const char* text;
        int low;
        int high;
        std::optional<int> number;
    } cases[] = {
        {"2", 2, 12, 2},
        {"12", 2, 12, 12},
        {"13", 2, 12, std::nullopt},
        {"1", 2, 12, std::nullopt},
        {"0050", 0, 50, 50},
        {"9999", 1, 9999, 9999},
        {"10000", 1, 9999, std::nullopt},
        {"99999999999999999999", 1, INT_MAX, std::nullopt},
        {"2147483647", 0, INT_MAX, INT_MAX},
        {"2147483648", 0, INT_MAX, std::nullopt},
        {"", 0, 9, std::nullopt},
        {"+3", 0, 9, std::nullopt},
        {"-3", -9, 9, std::nullopt},
        {" 3", 0, 9, std::nullopt},
        {"3 ", 0, 9, std::nullopt},
        {"3x", 0, 9, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumber(c.text, c.low, c.high), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace quillory
