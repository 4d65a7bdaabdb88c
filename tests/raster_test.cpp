#include "Raster.h"
#include "TiffRaster.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TiffDirectoryFirst.h"

#include <gtest/gtest.h>

using quillory::helpers::PnmHeader;
using quillory::helpers::Raster;
using quillory::helpers::ReduceByBlocks;
using quillory::helpers::Upright;

namespace {

TEST(ReduceByBlocks, EdgeBlocksAverageThePixelsTheyHave)
{
    // 5 x 3 grey: factor 2 gives 3 x 2; counted from the bottom left, the right column and the top row are
    // partial blocks.
    const Raster image {5, 3, 1,
        {100, 200, 50, 60, 255,  //
            0, 2, 10, 20, 7,  //
            4, 6, 30, 40, 9}};
    const Raster reduced = ReduceByBlocks(image, 2);
    EXPECT_EQ(reduced.width, 3);
    EXPECT_EQ(reduced.height, 2);
    EXPECT_EQ(reduced.channels, 1);
    EXPECT_EQ(reduced.pixels, (std::vector<std::uint8_t> {150, 55, 255, 3, 25, 8}));
}

TEST(ReduceByBlocks, ChannelsStaySeparateAndMeansRoundHalfUp)
{
    const Raster image {2, 1, 3, {255, 0, 1, 0, 0, 2}};
    // The means are 127.5, 0 and 1.5, one for each channel; the halves go up to 128 and 2.
    EXPECT_EQ(ReduceByBlocks(image, 2).pixels, (std::vector<std::uint8_t> {128, 0, 2}));
}

TEST(ReduceByBlocks, FactorLargerThanTheImageGivesOnePixel)
{
    const Raster image {3, 2, 1, {10, 20, 30, 40, 50, 60}};
    const Raster reduced = ReduceByBlocks(image, 12);
    EXPECT_EQ(reduced.width, 1);
    EXPECT_EQ(reduced.height, 1);
    // All six pixels fall into one block: 210 / 6 = 35.
    EXPECT_EQ(reduced.pixels, std::vector<std::uint8_t> {35});
}

// The stored image 3 x 2 "abc / def" (as grey levels 1 to 6) shown as EXIF's orientations say: the
// rows as viewers draw them.
TEST(Upright, EveryOrientationTurnsAndMirrorsAsExifMeansIt)
{
    const Raster stored {3, 2, 1, {1, 2, 3, 4, 5, 6}};
    const struct {
        int orientation;
        int width;
        std::vector<std::uint8_t> pixels;
    } cases[] = {
        {1, 3, {1, 2, 3, 4, 5, 6}},
        {2, 3, {3, 2, 1, 6, 5, 4}},
        {3, 3, {6, 5, 4, 3, 2, 1}},
        {4, 3, {4, 5, 6, 1, 2, 3}},
        {5, 2, {1, 4, 2, 5, 3, 6}},
        {6, 2, {4, 1, 5, 2, 6, 3}},
        {7, 2, {6, 3, 5, 2, 4, 1}},
        {8, 2, {3, 6, 2, 5, 1, 4}},
        {0, 3, {1, 2, 3, 4, 5, 6}},  // out of range: as stored
        {9, 3, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        const Raster upright = Upright(stored, c.orientation);
        EXPECT_EQ(upright.width, c.width) << c.orientation;
        // Six pixels in all, so the height follows from the width: orientations 5 to 8 turn 3 x 2
        // into 2 x 3.
        EXPECT_EQ(upright.height, 6 / c.width) << c.orientation;
        EXPECT_EQ(upright.pixels, c.pixels) << c.orientation;
    }
    const Raster colour {2, 1, 3, {1, 2, 3, 4, 5, 6}};
    // The turned image is 1 x 2, so its bytes keep their order; the mirrored one below swaps whole
    // pixels and leaves the channels inside each as they were.
    EXPECT_EQ(Upright(colour, 6).pixels, (std::vector<std::uint8_t> {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Upright(colour, 2).pixels, (std::vector<std::uint8_t> {4, 5, 6, 1, 2, 3}));
}

TEST(PnmHeader, NamesTheKindAndSize)
{
    EXPECT_EQ(PnmHeader(Raster {34, 23, 3, {}}), "P6\n34 23\n255\n");
    EXPECT_EQ(PnmHeader(Raster {6, 1, 1, {}}), "P5\n6 1\n255\n");
    // With a single blank the file would have 11 + 2 = 13 bytes; three more blanks make 16. The
    // colour pixel below needs two more: 11 + 3 + 2 = 16.
    EXPECT_EQ(PnmHeader(Raster {1, 2, 1, {}}), "P5\n1    2\n255\n");  // with its pixels, the 16 bytes c44 reads
    EXPECT_EQ(PnmHeader(Raster {1, 1, 3, {}}), "P6\n1   1\n255\n");
}

// The TIFFs our own reading takes rather than FreeImage's: floats at their value (half floats too) and, cut
// short with their directory first, flagged whatever libtiff says.
TEST(ReadTiffRaster, ReadsFloatsAtTheirValueAndFlagsAFloatOrGreyAlphaTiffCutShort)
{
    using quillory::helpers::ReadTiffRaster;
    using quillory::testing::DirectoryFirst;
    using quillory::testing::RunProgram;
    const quillory::testing::TempFolder folder;
    const struct {
        const char* name;
        std::vector<std::string> arguments;  // ImageMagick's, after a 40 x 30 grey of 30 %
        int byte;  // every pixel's
    } cases[] {
        {"half.tif", {"-depth", "16", "-define", "quantum:format=floating-point"}, 77},
        {"float.tif", {"-depth", "32", "-define", "quantum:format=floating-point"}, 77},
        {"grey-alpha.tif", {"-alpha", "set", "-channel", "A", "-evaluate", "set", "50%", "+channel", "-depth", "8"},
            166},  // over white
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> command {"/usr/bin/convert", "-size", "40x30", "xc:gray30", "-colorspace", "gray"};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        command.insert(command.end(), {"-strip", "-compress", "none", folder.str() + c.name});
        RunProgram(command);  // ImageMagick warns of a float TIFF's tag it cannot set, and exits 1
        const std::string whole = folder.Read(c.name);
        ASSERT_FALSE(whole.empty());

        const std::optional<quillory::helpers::TiffReading> read = ReadTiffRaster(folder.str() + c.name);
        const std::string first = DirectoryFirst(whole);
        const std::optional<quillory::helpers::TiffReading> cut
            = ReadTiffRaster(folder.Write(std::string("cut ") + c.name, first.substr(0, first.size() / 2)));

        ASSERT_TRUE(read);
        EXPECT_FALSE(read->cutShort);
        EXPECT_EQ(read->raster.channels, 1);
        ASSERT_EQ(read->raster.pixels.size(), 40u * 30u);
        EXPECT_NEAR(read->raster.pixels[0], c.byte, 1);
        EXPECT_NEAR(read->raster.pixels.back(), c.byte, 1);
        ASSERT_TRUE(cut);
        EXPECT_TRUE(cut->cutShort);
    }
}

}  // namespace
