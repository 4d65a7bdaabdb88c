/*
 * Checks the file dialog filters built from the naming settings and their translation into Qt's
 * form. FilterFor writes the settings to a file and builds a filter from them, the language table
 * and the kept texts; QtNameFilterOf then turns the result into choices separated by ";;". The
 * last test joins both halves by reading Qt's form back with a regular expression and comparing
 * its patterns with those of the original filter.
 */
#include "filelist/InputFilter.h"

#include "support/NamingSettingsFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

using namespace quillory;
using namespace quillory::testing;

namespace {

// A filter is a row of pairs, each a description and its patterns separated by semicolons, with a
// bar after every part, including the last.
const std::string kSkFilter
    = "SK v5.91 background subscans (*.sep.*(graph))|*.sep.bmp;*.sep.jpeg;*.sep.jpg;*.sep.gif;*.sep.tiff;*.sep.tif;"
      "*.sep.pnm;*.sep.ppm;*.sep.pgm;*.sep.pbm;*.sep.png|";
const std::string kPrefixFilter
    = "Background subscans (bg.*.*(graph))|bg.*.bmp;bg.*.jpeg;bg.*.jpg;bg.*.gif;bg.*.tiff;bg.*.tif;bg.*.pnm;bg.*.ppm;"
      "bg.*.pgm;bg.*.pbm;bg.*.png|";
const std::string kSuffixFilter
    = "Background subscans (*.bg.*(graph))|*.bg.bmp;*.bg.jpeg;*.bg.jpg;*.bg.gif;*.bg.tiff;*.bg.tif;*.bg.pnm;*.bg.ppm;"
      "*.bg.pgm;*.bg.pbm;*.bg.png|";
// The first choice offers every pattern at once, and the choices after it split the same patterns
// by format.
const std::string kNoneFilter
    = "Raster files (*.bmp;*.jpeg;*.jpg;*.gif;*.tiff;*.tif;*.pnm;*.ppm;*.pgm;*.pbm;*.png)|"
      "*.bmp;*.jpeg;*.jpg;*.gif;*.tiff;*.tif;*.pnm;*.ppm;*.pgm;*.pbm;*.png|"
      "BMP files (*.bmp)|*.bmp|JPEG files (*.jpeg;*.jpg)|*.jpeg;*.jpg|GIF files (*.gif)|*.gif|"
      "TIF files (*.tiff;*.tif)|*.tiff;*.tif|PNM files (*.pnm;*.ppm;*.pgm;*.pbm)|*.pnm;*.ppm;*.pgm;*.pbm|"
      "PNG files (*.png)|*.png|";

class InputFilterTest : public ::testing::Test {
protected:
    std::string FilterFor(const NamingSettings& naming)
    {
        // The settings are written and read anew on each call, while the language and the kept
        // texts stay as the test last left them.
        return BuildInputFilter(SettingsStore(WriteNamingSettings(m_folder, naming)), m_language, m_kept);
    }

    TempFolder m_folder;
    LanguageTable m_language;  // built-in English
    KeptTexts m_kept;  // built-in texts until loaded
};

TEST_F(InputFilterTest, OneFilterPerRule)
{
    EXPECT_EQ(FilterFor(SkRule()), kSkFilter);
    // The add-on setting makes no difference under this rule: the patterns stay the same.
    EXPECT_EQ(FilterFor(SkRule(kAddonPrefix)), kSkFilter);
    EXPECT_EQ(FilterFor(PrefixRule("bg")), kPrefixFilter);
    EXPECT_EQ(FilterFor(SuffixRule("bg")), kSuffixFilter);
    EXPECT_EQ(FilterFor(NoneRule()), kNoneFilter);
    // A second number of 0 or 4 matches none of the rules, and the filter is then empty.
    EXPECT_EQ(FilterFor({1, 0, "b", 1}), "");
    EXPECT_EQ(FilterFor({1, 4, "b", 1}), "");
}

// The rule's texts are looked up in the language in use; the none rule's texts are those kept when the
// language was last applied.
TEST_F(InputFilterTest, TextsComeFromTheLanguageAndTheKeptTexts)
{
    m_language.languageFilePath = m_folder.Write("languages/deutsch.ini",
        "[DialogMain]\nSTRING_SK_BACKGROUND_FILES=SK-Hintergruende\n"
        "STRING_BACK_FILES=Hintergruende\nSTRING_RASTER_FILES=Rasterbilder\n"
        "STRING_FILES=Dateien\n");
    EXPECT_EQ(FilterFor(SkRule()).substr(0, 34), "SK-Hintergruende (*.sep.*(graph))|");
    EXPECT_EQ(FilterFor(PrefixRule()).substr(0, 31), "Hintergruende (b.*.*(graph))|b.");
    // The language file is already set, yet this rule still gives the built-in English, because it
    // uses the kept texts and not the table.
    EXPECT_EQ(FilterFor(NoneRule()), kNoneFilter);  // nothing loaded yet

    // Load copies the texts of the language into the kept ones; from here on the none rule follows
    // it too, with "Dateien" placed after each format's name.
    m_kept.Load(m_language);
    std::string none = FilterFor(NoneRule());
    EXPECT_EQ(none.substr(0, 14), "Rasterbilder (");
    EXPECT_NE(none.find("|BMP Dateien (*.bmp)|*.bmp|"), std::string::npos);
}

TEST(QtNameFilter, RendersEachChoiceWithItsPatternsInTheLastParentheses)
{
    struct Case {
        std::string filter;
        std::string qt;
    };
    // A balanced group at the very end of the description gives way to the patterns, including one
    // with parentheses nested in it, such as "(*.sep.*(graph))". Otherwise the description stays
    // whole and the patterns are added after a blank, which is why "a (b)) " ends up with two
    // blanks.
    const Case cases[] = {
        {"", ""},
        {kSkFilter,
            "SK v5.91 background subscans (*.sep.bmp *.sep.jpeg *.sep.jpg *.sep.gif *.sep.tiff *.sep.tif *.sep.pnm "
            "*.sep.ppm *.sep.pgm *.sep.pbm *.sep.png)"},
        {kNoneFilter,
            "Raster files (*.bmp *.jpeg *.jpg *.gif *.tiff *.tif *.pnm *.ppm *.pgm *.pbm *.png);;BMP files (*.bmp);;"
            "JPEG files (*.jpeg *.jpg);;GIF files (*.gif);;TIF files (*.tiff *.tif);;PNM files (*.pnm *.ppm *.pgm "
            "*.pbm);;PNG files (*.png)"},
        {"DjVu files|*.djvu;*.djv|", "DjVu files (*.djvu *.djv)"},
        {"(*.x)|*.djvu|", "(*.djvu)"},
        {"a (b)) |*.a|", "a (b))  (*.a)"},  // an unbalanced end stays
        {"Odd (x|*.a|", "Odd (x (*.a)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilterOf(c.filter), c.qt) << c.filter;
}

// Qt's dialog takes the patterns of a filter from its last parentheses, split at blanks
// (qt_file_dialog_filter_reg_exp in Qt's file dialog); every rule's choices must give theirs there.
TEST_F(InputFilterTest, QtFindsEveryChoicesPatterns)
{
    // The second group allows no parentheses, so a description that kept its "(graph)" at the end
    // would not give the right patterns.
    const std::regex qtFilter(R"(^(.*)\(([a-zA-Z0-9_.,*? +;#\-\[\]@\{\}/!<>\$%&=^~:\|]*)\)$)");
    for (const NamingSettings& naming : {SkRule(), PrefixRule(), SuffixRule(), NoneRule()}) {
        std::string filter = FilterFor(naming);
        std::string qt = QtNameFilterOf(filter);
        std::vector<std::string> choices;
        for (std::size_t from = 0;;) {
            auto end = qt.find(";;", from);
            // For the last choice `end` is npos; the count is then larger than what is left, and
            // substr stops at the end of the text.
            choices.push_back(qt.substr(from, end - from));
            if (end == std::string::npos)
                break;
            from = end + 2;
        }
        std::vector<std::string> expected;  // the pattern lists of the filter, in order
        std::istringstream pieces(filter);
        std::string description;
        // Both reads must succeed for a pair to count, so the bar that closes the filter does not
        // add an empty one.
        for (std::string patterns; std::getline(pieces, description, '|') && std::getline(pieces, patterns, '|');) {
            std::replace(patterns.begin(), patterns.end(), ';', ' ');
            expected.push_back(patterns);
        }
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(choices.size(), expected.size()) << qt;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(choices[i], match, qtFilter)) << choices[i];
            EXPECT_EQ(match[2].str(), expected[i]);
        }
    }
}

}  // namespace
