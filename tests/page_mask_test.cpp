// A page's mask as libdjvulibre draws it on a background's grid, and the rules that make it a mask for c44: on
// grids made here and on pages made by cjb2, minidjvu (a shared dictionary) and c44 (no mask).
#include "djvu/PageMask.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

using namespace quillory::testing;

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

// A grid from rows of values: '.' no text, '1' a little, '5' about half, '9' all.
MaskGrid Grid(const std::vector<std::string>& rows, int factor = 3)
{
    MaskGrid grid {int(rows[0].size()), int(rows.size()), factor, {}};
    for (const std::string& row : rows)
        for (char c : row)
            grid.text.push_back(c == '.' ? 0 : std::uint8_t((c - '0') * 255 / 9));
    return grid;
}

TEST(MaskOfTest, EachRuleMasksItsPixels)
{
    const MaskGrid grid = Grid({
        "1.....",
        "......",
        "...94.",
        "......",
    });
    const struct {
        MaskRule rule;
        std::vector<std::string> masked;
    } cases[] = {
        {MaskRule::AnyText, {"#.....", "......", "...##.", "......"}},
        {MaskRule::HalfText, {"......", "......", "...#..", "......"}},
        {MaskRule::AnyTextDilated, {"##....", "######", "..####", "..####"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rule));
        EXPECT_EQ(Rows(MaskOf(grid, c.rule)), c.masked);
    }
    // The widening crosses bytes and stops at the right edge.
    const MaskGrid wide = Grid({std::string(7, '.') + "9" + std::string(9, '.')});
    EXPECT_EQ(Rows(MaskOf(wide, MaskRule::AnyTextDilated)), std::vector<std::string> {"......###........"});
}

TEST(MaskHashTest, TellsEveryChangeOfValuesSizeOrFactor)
{
    const MaskGrid grid = Grid({"9..", ".5."});
    EXPECT_EQ(MaskHash(grid), MaskHash(Grid({"9..", ".5."})));
    EXPECT_EQ(MaskHash(grid).size(), 16u);
    for (const MaskGrid& other :
        {Grid({"9..", ".4."}), Grid({"9...", ".5.."}), Grid({"9..", ".5.", "..."}), Grid({"9..", ".5."}, 2)})
        EXPECT_NE(MaskHash(other), MaskHash(grid));
}

class PageMaskReadingTest : public ::testing::Test {
protected:
    std::vector<PageMaskReading> Read(const std::string& document, const std::vector<PageGrid>& pages)
    {
        std::vector<PageMaskReading> readings(pages.size());
        ReadPageMasks(
            document, pages, [&](std::size_t place, const PageMaskReading& reading) { readings[place] = reading; });
        return readings;
    }
    TempFolder folder;
};

// cjb2's and minidjvu's pages (minidjvu's with its shared dictionary) are drawn as their PBMs; on a grid of 3 the
// blocks are counted from the bottom left, as DjVu's layers are, so the partial row is the top one; a c44 page
// has no mask; a page beyond the book and a file that is no DjVu say why.
TEST_F(PageMaskReadingTest, MasksAreDrawnOnTheBackgroundsGridFromTheirChunksAndDictionaries)
{
    const std::string f = folder.str();
    // 160 x 151: on the grid of 3 (54 x 51) the top row stands for one page row, the right column for one column.
    Bitonal one = Bitonal::Blank(160, 151);
    for (auto [x, y] : {std::pair {0, 0}, {3, 1}, {159, 150}, {100, 75}})
        one.Set(x, y);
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

    const std::vector<PageMaskReading> readings = Read(f + "book.djvu", {{4, 1}, {1, 1}, {1, 3}, {3, 1}, {5, 1}});
    ASSERT_EQ(readings.size(), 5u);
    EXPECT_FALSE(readings[0].grid);
    EXPECT_EQ(readings[0].error, "");
    ASSERT_TRUE(readings[1].grid);
    EXPECT_EQ(Rows(MaskOf(*readings[1].grid, MaskRule::AnyText)), Rows(one));
    ASSERT_TRUE(readings[2].grid);
    const Bitonal third = MaskOf(*readings[2].grid, MaskRule::AnyText);
    Bitonal expected = Bitonal::Blank(54, 51);
    for (auto [x, y] : {std::pair {0, 0}, {1, 1}, {53, 50}, {33, 25}})
        expected.Set(x, y);
    EXPECT_EQ(Rows(third), Rows(expected));
    ASSERT_TRUE(readings[3].grid) << readings[3].error;
    EXPECT_EQ(Rows(MaskOf(*readings[3].grid, MaskRule::AnyText)), Rows(wide));
    EXPECT_EQ(readings[4].error, "the document has no page 5");

    const std::vector<PageMaskReading> none = Read(folder.Write("text.djvu", "no DjVu"), {{1, 1}, {2, 1}});
    ASSERT_EQ(none.size(), 2u);
    EXPECT_FALSE(none[1].grid);
    EXPECT_FALSE(none[1].error.empty());
}

}  // namespace
}  // namespace quillory
