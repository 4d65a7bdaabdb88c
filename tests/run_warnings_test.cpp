#include "convert/RunWarnings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(RunWarningLine, NamesTheScanAndItsPageBeforeItsWarningsJoinedInOrder)
{
    const LanguageTable english;
    struct Case {
        const char* numberText;
        std::vector<std::string> warnings;
        std::string line;
    };
    for (const Case& c : {
             Case {"83", {"Not fitted.", "", "No mask."}, "p083.jpg, page 83: Not fitted. No mask."},
             Case {"", {"Three frames."}, "p083.jpg: Three frames."},
             Case {"83", {"", ""}, ""},
             Case {"83", {}, ""},
         }) {
        EXPECT_EQ(RunWarningLine(english, "/scans/p083.jpg", c.numberText, c.warnings), c.line) << c.line;
    }
}

TEST(RunWarningLine, FollowsTheLanguage)
{
    const testing::TempFolder folder;
    const LanguageTable russian {folder.Write(
        "russian.ini", "[DialogMain]\nSTRING_RUN_WARNING=%1, страница %2: %3\nSTRING_PICS_MADE=Сделано: %1 из %2.\n")};
    EXPECT_EQ(RunWarningLine(russian, "/scans/p083.jpg", "83", {"Нет маски."}), "p083.jpg, страница 83: Нет маски.");
    EXPECT_EQ(PicsMadeText(russian, {"/p/a.djvu"}, {1}), "Сделано: 1 из 1.");
}

// Entries of one pic (several scans of a page) make one pic.
TEST(PicsMadeText, CountsEachPicOnce)
{
    const LanguageTable english;
    EXPECT_EQ(PicsMadeText(english, {"/p/a.djvu", "/p/b.djvu", "/p/a.djvu", "/p/c.djvu"}, {1, 0, 1, 0}),
        "Pics made: 1 of 3.");
    EXPECT_EQ(PicsMadeText(english, {"/p/a.djvu", "/p/b.djvu"}, {0, 0}), "Pics made: 0 of 2.");
    EXPECT_EQ(PicsMadeText(english, {}, {}), "Pics made: 0 of 0.");
}

// Entries finish in any order (several encoders at once); their lines come in list order, a line waiting until
// every entry before it has finished, and those held behind an entry that never finished come at the end.
TEST(OrderedWarnings, PassesTheLinesOnInListOrder)
{
    std::vector<std::string> added;
    OrderedWarnings lines(5, [&](const std::string& line) { added.push_back(line); });
    lines.Finished(1, "b");
    EXPECT_TRUE(added.empty());
    lines.Finished(0, "");
    EXPECT_EQ(added, std::vector<std::string> {"b"});
    lines.Finished(4, "e");
    lines.Finished(2, "c");
    EXPECT_EQ(added, (std::vector<std::string> {"b", "c"}));
    lines.Flush();  // entry 3 never finished
    EXPECT_EQ(added, (std::vector<std::string> {"b", "c", "e"}));
}

}  // namespace
}  // namespace quillory
