// A page's mask as libdjvulibre draws it, and its reduction to a background's grid: on masks made here and on
// pages made by cjb2, minidjvu (a shared dictionary) and c44 (no mask).
#include "djvu/PageMask.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

using namespace quillory::testing;

// A picture from rows of '#' (text) and '.' (not).
Bitonal Drawn(const std::vector<std::string>& rows)
{
    Bitonal picture = Bitonal::Blank(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '#')
                picture.Set(x, y);
    return picture;
}

std::vector<std::string> Rows(const Bitonal& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height; ++y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x)
            row += picture.At(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

void RunTool(const std::vector<std::string>& command)
{
    ProgramRun run = RunProgram(command);
    ASSERT_EQ(run.exitCode, 0) << command[0] << ": " << run.err;
}

// A 7 x 5 mask reduced by 3 is 3 x 2: the last column and row stand for one page column and two page rows.
TEST(ReduceMaskTest, EachRuleOnTheBackgroundsGridWithPartialLastBlocks)
{
    const Bitonal mask = Drawn({
        "#.....#",
        ".......",
        ".......",
        "...###.",
        "...###.",
    });
    const struct {
        MaskRule rule;
        std::vector<std::string> reduced;
    } cases[] = {
        {MaskRule::AnyText, {"#.#", ".#."}},
        {MaskRule::HalfText, {"...", ".#."}},  // the block under the last column has 1 of 3 pixels of text
        {MaskRule::AnyTextDilated, {"###", "###"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rule));
        EXPECT_EQ(Rows(ReduceMask(mask, 3, c.rule)), c.reduced);
    }
    EXPECT_EQ(Rows(ReduceMask(mask, 1, MaskRule::AnyText)), Rows(mask));
    EXPECT_EQ(Rows(ReduceMask(Drawn({"..", ".#"}), 2, MaskRule::HalfText)), std::vector<std::string> {"."});
}

TEST(MaskHashTest, TellsEveryChangeOfPixelsOrSize)
{
    const Bitonal mask = Drawn({"#..", ".#."});
    EXPECT_EQ(MaskHash(mask), MaskHash(Drawn({"#..", ".#."})));
    EXPECT_EQ(MaskHash(mask).size(), 16u);
    for (const Bitonal& other : {Drawn({"#..", "..#"}), Drawn({"#...", ".#.."}), Drawn({"#..", ".#.", "..."})})
        EXPECT_NE(MaskHash(other), MaskHash(mask));
}

class PageMaskReadingTest : public ::testing::Test {
protected:
    // Reads the masks of the pages into `readings`, by place.
    std::vector<PageMaskReading> Read(const std::string& document, const std::vector<int>& pages)
    {
        std::vector<PageMaskReading> readings(pages.size());
        ReadPageMasks(document, pages, [&](std::size_t place, const PageMaskReading& reading) {
            readings[place] = reading;
        });
        return readings;
    }
    TempFolder folder;
};

// cjb2's and minidjvu's pages draw their PBMs exactly (minidjvu's with its shared dictionary); a c44 page has
// no mask; a page beyond the book and a file that is no DjVu say why.
TEST_F(PageMaskReadingTest, MasksAreDrawnAtFullSizeFromTheirChunksAndDictionaries)
{
    const std::string f = folder.str();
    const Bitonal one = Drawn({"##......##", "#.........", "..........", "....##....", "....##...#"});
    ASSERT_TRUE(WritePbm(one, f + "one.pbm"));
    Bitonal wide = Bitonal::Blank(61, 40);
    for (int x = 3; x < 58; x += 5)
        for (int y = 10; y < 30; ++y)
            wide.Set(x, y), wide.Set(x + 1, y);
    ASSERT_TRUE(WritePbm(wide, f + "two.pbm"));
    ASSERT_TRUE(WritePbm(wide, f + "three.pbm"));
    RunTool({"/usr/bin/cjb2", f + "one.pbm", f + "one.djvu"});
    RunTool({"/usr/bin/minidjvu", "-p", "2", f + "two.pbm", f + "three.pbm", f + "shared.djvu"});
    RunTool({"/usr/bin/convert", "-size", "30x20", "xc:orange", "-depth", "8", f + "photo.ppm"});
    RunTool({"/usr/bin/c44", f + "photo.ppm", f + "photo.djvu"});
    RunTool({"/usr/bin/djvm", "-c", f + "book.djvu", f + "one.djvu", f + "shared.djvu", f + "photo.djvu"});

    const std::vector<PageMaskReading> readings = Read(f + "book.djvu", {4, 1, 3, 5});
    ASSERT_EQ(readings.size(), 4u);
    EXPECT_FALSE(readings[0].mask);
    EXPECT_EQ(readings[0].error, "");
    ASSERT_TRUE(readings[1].mask);
    EXPECT_EQ(Rows(*readings[1].mask), Rows(one));
    ASSERT_TRUE(readings[2].mask) << readings[2].error;
    EXPECT_EQ(MaskHash(*readings[2].mask), MaskHash(wide));
    EXPECT_EQ(readings[3].error, "the document has no page 5");

    const std::vector<PageMaskReading> none = Read(folder.Write("text.djvu", "no DjVu"), {1, 2});
    ASSERT_EQ(none.size(), 2u);
    EXPECT_FALSE(none[1].mask);
    EXPECT_FALSE(none[1].error.empty());
}

}  // namespace
}  // namespace quillory
