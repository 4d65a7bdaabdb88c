#include "Raster.h"

#include <gtest/gtest.h>

using quillory::helpers::PnmHeader;
using quillory::helpers::Raster;
using quillory::helpers::ReduceByBlocks;

namespace {

TEST(ReduceByBlocks, EdgeBlocksAverageThePixelsTheyHave)
{
    // 5 x 3 grey: factor 2 gives 3 x 2; the right column and the bottom row are partial blocks.
    const Raster image {5, 3, 1,
        {0, 2, 10, 20, 7,  //
            4, 6, 30, 40, 9,  //
            100, 200, 50, 60, 255}};
    const Raster reduced = ReduceByBlocks(image, 2);
    EXPECT_EQ(reduced.width, 3);
    EXPECT_EQ(reduced.height, 2);
    EXPECT_EQ(reduced.channels, 1);
    EXPECT_EQ(reduced.pixels, (std::vector<std::uint8_t> {3, 25, 8, 150, 55, 255}));
}

TEST(ReduceByBlocks, ChannelsStaySeparateAndMeansRoundHalfUp)
{
    const Raster image {2, 1, 3, {255, 0, 1, 0, 0, 2}};
    EXPECT_EQ(ReduceByBlocks(image, 2).pixels, (std::vector<std::uint8_t> {128, 0, 2}));
}

TEST(ReduceByBlocks, FactorLargerThanTheImageGivesOnePixel)
{
    const Raster image {3, 2, 1, {10, 20, 30, 40, 50, 60}};
    const Raster reduced = ReduceByBlocks(image, 12);
    EXPECT_EQ(reduced.width, 1);
    EXPECT_EQ(reduced.height, 1);
    EXPECT_EQ(reduced.pixels, std::vector<std::uint8_t> {35});
}

TEST(PnmHeader, NamesTheKindAndSize)
{
    EXPECT_EQ(PnmHeader(Raster {34, 23, 3, {}}), "P6\n34 23\n255\n");
    EXPECT_EQ(PnmHeader(Raster {6, 1, 1, {}}), "P5\n6 1\n255\n");
    EXPECT_EQ(PnmHeader(Raster {1, 2, 1, {}}), "P5\n1    2\n255\n");  // with its pixels, the 16 bytes c44 reads
    EXPECT_EQ(PnmHeader(Raster {1, 1, 3, {}}), "P6\n1   1\n255\n");
}

}  // namespace
