#include "settings/NumberRule.h"

#include <gtest/gtest.h>

#include <climits>

namespace quillory {
namespace {

TEST(LeadingInteger, ReadsTheNumberAtTheStartOfAText)
{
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

}  // namespace
}  // namespace quillory
