/*
 * Checks the text form of an entry value, five numbers joined by colons, in three directions:
 * parsing, formatting and replacing the marker. The parse cases run from a table, one test per
 * text. The later tests combine the functions, so formatting is also checked on a parsed short
 * text, and marker changes are applied repeatedly to their own output.
 */
#include "convert/EntryValues.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace quillory {
namespace {

struct ParseCase {
    const char* text;
    EntryValue expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; failures then show the quoted text instead of raw bytes.
void PrintTo(const ParseCase& parseCase, std::ostream* out)
{
    *out << '"' << parseCase.text << '"';
}

class ParseEntryValueTest : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ParseEntryValueTest, ReadsFieldsAndMarker)
{
    EntryValue value = ParseEntryValue(GetParam().text);
    const EntryValue& expected = GetParam().expected;
    EXPECT_EQ(value.bsfCheck, expected.bsfCheck);
    EXPECT_EQ(value.qualityCheck, expected.qualityCheck);
    EXPECT_EQ(value.comboIndex, expected.comboIndex);
    EXPECT_EQ(value.sliderPosition, expected.sliderPosition);
    EXPECT_EQ(value.marker, expected.marker);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseEntryValueTest,
    ::testing::Values(ParseCase {"1:1:5:25:0", {1, 1, 5, 25, 0}},  //
        ParseCase {"0:1:10:50:1", {0, 1, 10, 50, 1}},
        ParseCase {"", {0, 0, 0, 0, 1}},  // empty: follows the global parameters
        ParseCase {"1:0:3", {1, 0, 3, 0, 3}},  // missing fields read 0; marker = last character
        ParseCase {"1:1:5:25", {1, 1, 5, 25, 5}},  // four fields: the slider's last digit is the marker
        ParseCase {"1:1:5:25:", {1, 1, 5, 25, 0}},  // a non-digit last character reads 0
        ParseCase {"x:1:y:7:0", {0, 1, 0, 7, 0}},  // non-numbers read 0
        ParseCase {"1:1:12b:20:1", {1, 1, 12, 20, 1}},  // leading digits count
        ParseCase {" 1:-3:+4:7:1", {1, -3, 4, 7, 1}}, ParseCase {"1:1:5:25:0:9", {1, 1, 5, 25, 9}}),
    // Named by the text, each character kept apart ("1:1:5:25" and "1:1:5:25:" are two cases).
    [](const auto& tested) {
        // GoogleTest needs unique, non-empty names of letters, digits and underscores. "
        // 1:-3:+4:7:1" becomes "x1_x3_x4_7_1", and the empty text becomes "empty".
        std::string name;
        for (char c : std::string_view(tested.param.text))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : c == ':' ? '_' : 'x';
        return name.empty() ? std::string("empty") : name;
    });

TEST(FormatEntryValue, AlwaysWritesFiveFields)
{
    EXPECT_EQ(FormatEntryValue({1, 1, 5, 25, 0}), "1:1:5:25:0");
    EXPECT_EQ(FormatEntryValue({}), "0:0:0:0:1");
    // The missing slider field is written out as 0, while the marker 3 comes from the last
    // character of the short text.
    EXPECT_EQ(FormatEntryValue(ParseEntryValue("1:0:3")), "1:0:3:0:3");
}

TEST(SetEntryMarker, KeepsTheFourFieldsAndReplacesTheMarker)
{
    struct Case {
        const char* text;
        int marker;
        const char* expected;
    };
    // Four fields gain a fifth rather than losing the slider's 33, and an empty text stays empty
    // whatever the marker.
    for (const Case& c : {Case {"1:1:10:33:0", 1, "1:1:10:33:1"}, Case {"1:1:10:33:1", 0, "1:1:10:33:0"},
             Case {"1:1:10:33", 1, "1:1:10:33:1"}, Case {"", 1, ""}, Case {"", 0, ""}}) {
        EXPECT_EQ(SetEntryMarker(c.text, c.marker), c.expected) << c.text;
    }
}

TEST(SetEntryMarker, SwitchingBackAndForthKeepsExactlyFiveFields)
{
    std::string value = "1:0:10:50:0";
    // Each round feeds its result into the next, so a marker appended instead of replaced would
    // make the text grow.
    for (int i = 0; i < 5; ++i)
        value = SetEntryMarker(SetEntryMarker(value, kMarkerKept), kMarkerInForce);
    EXPECT_EQ(value, "1:0:10:50:0");
}

}  // namespace
}  // namespace quillory
