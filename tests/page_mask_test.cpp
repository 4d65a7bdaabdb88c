// A page's mask as libdjvulibre draws it on a background's grid, and the rules that make it a mask for c44 (and
// keep the scan's colour under line art): on grids made here and on pages made by cjb2, minidjvu (a shared dictionary) and c44 (no mask).
#include "djvu/PageMask.h"

#include "djvu/KeptColour.h"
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
            grid.text.push_back(std::uint8_t(c == '.' ? 0 : (c - '0') * 255 / 9));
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
        {MaskRule::ColourKept, {"##....", "######", "..####", "..####"}},  // every masked pixel near an unmasked one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rule));
        EXPECT_EQ(Rows(MaskOf(grid, c.rule)), c.masked);
    }
    // The widening crosses bytes and stops at the right edge.
    const MaskGrid wide = Grid({std::string(7, '.') + "9" + std::string(9, '.')});
    EXPECT_EQ(Rows(MaskOf(wide, MaskRule::AnyTextDilated)), std::vector<std::string> {"......###........"});
}

// A mask from rows: '#' masked.
Bitonal Mask(const std::vector<std::string>& rows)
{
    Bitonal mask = Bitonal::Blank(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '#')
                mask.Set(x, y);
    return mask;
}

TEST(KeepColourTest, EveryMaskedPixelGetsAnUnmaskedOneWithinReachTheLeastTextFirst)
{
    const struct {
        const char* what;
        std::vector<std::string> grid;
        std::vector<std::string> mask;
        int reach;
        std::vector<std::string> kept;
    } cases[] = {
        {"a stroke with paper around stays masked", {".......", "..999..", "......."},
            {".#####.", ".#####.", ".#####."}, 3, {".#####.", ".#####.", ".#####."}},
        {"an unmasked pixel within reach is enough", {"999", "999", "999"}, {"###", "#.#", "###"}, 1,
            {"###", "#.#", "###"}},
        {"nothing masked", {"...", "..."}, {"...", "..."}, 1, {"...", "..."}},
        // Lines in every other column, the gaps masked by the widening: gaps are unmasked (across the byte),
        // those with the least text around first (the top and bottom rows).
        {"hatching masked whole opens its gaps", {"9.9.9.9.9.9", "9.9.9.9.9.9", "9.9.9.9.9.9"},
            {"###########", "###########", "###########"}, 1,
            {"#.#.#.#.#.#", "###########", "#.#.#.#.#.#"}},
        {"a longer reach opens fewer", {"9.9.9", "9.9.9", "9.9.9"}, {"#####", "#####", "#####"}, 2,
            {"#.#.#", "#####", "#####"}},
        {"text everywhere: the least under a pixel goes", {"999", "959", "999"}, {"###", "###", "###"}, 1,
            {"###", "#.#", "###"}},
        {"text everywhere: then the least around it", {"5559", "5555", "9999"}, {"####", "####", "####"}, 3,
            {".###", "####", "####"}},
        // A reach past a byte: the pixels 10 and more from the unmasked one are not reached; of the square of the
        // first of them, the pixel beside the unmasked one has the least text around.
        {"a reach of more than eight", {"." + std::string(20, '9')}, {"." + std::string(20, '#')}, 9,
            {".." + std::string(18, '#') + "."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Rows(KeepColour(Mask(c.mask), Grid(c.grid), c.reach)), c.kept);
    }
}

// Convert's rule is the widened mask with the colour kept: 2 px lines 3 pic pixels apart, widened over the whole
// area, keep a pixel of each gap unmasked every kColourReach + 1 or so pixels down; the widening alone masks all.
TEST(KeepColourTest, ConvertsRuleKeepsTheColourOfHatchingTheWideningCoversWhole)
{
    std::vector<std::string> rows(12, std::string(12, '.'));
    for (std::string& row : rows)
        for (std::size_t x = 0; x < row.size(); x += 3)
            row[x] = row[x + 1] = '9';
    const MaskGrid hatching = Grid(rows);
    EXPECT_EQ(Rows(MaskOf(hatching, MaskRule::AnyTextDilated)), std::vector<std::string>(12, std::string(12, '#')));
    const Bitonal kept = MaskOf(hatching, MaskRule::ColourKept);
    EXPECT_EQ(Rows(kept), Rows(KeepColour(MaskOf(hatching, MaskRule::AnyTextDilated), hatching, kColourReach)));
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (!kept.At(x, y)) {
                EXPECT_EQ(hatching.At(x, y), 0) << "a line is unmasked before a gap";
            }
            bool near = false;
            for (int v = std::max(0, y - kColourReach); v <= std::min(11, y + kColourReach); ++v)
                for (int u = std::max(0, x - kColourReach); u <= std::min(11, x + kColourReach); ++u)
                    near = near || !kept.At(u, v);
            EXPECT_TRUE(near);
        }
    }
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
