/*
 * Checks that the marks %1, %2 and so on in a text are replaced by the values at those places,
 * counted from 1.
 */
#include "i18n/FilledText.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(FilledText, ReplacesEachMarkByItsValueInOnePass)
{
    // In the third case the first value itself contains %2. Replacing mark after mark would turn
    // /tmp/100%2 into /tmp/100busy.
    const struct {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    } cases[] = {
        {"The document has %1 pages: 1 to %1.", {"12"}, "The document has 12 pages: 1 to 12."},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"run in %1 failed: %2", {"/tmp/100%2", "busy"}, "run in /tmp/100%2 failed: busy"},  // values stay
        {"%3 has no value, nor %", {"a"}, "%3 has no value, nor %"},
        {"100% sure at %1", {"x"}, "100% sure at x"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilledText(c.text, c.values), c.filled) << c.text;
}

}  // namespace
}  // namespace quillory
