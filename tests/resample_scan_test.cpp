#include "align/ResampleScan.h"

#include "Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace quillory::align;

namespace {

template <class Sample> Image Made(int width, int height, int channels, Sample sample)
{
    Image image {width, height, channels, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                image.pixels.push_back(std::uint8_t(sample(x, y, c)));
    return image;
}

int At(const Image& image, int x, int y, int c = 0)
{
    return image.pixels[(std::size_t(y) * image.width + x) * image.channels + c];
}

TEST(ResampleScan, GivesThePicsSizeOnTheBackgroundsGrid)
{
    const Image scan = Made(100, 70, 3, [](int, int, int c) { return 40 * (c + 1); });
    const struct Case {
        int pageWidth, pageHeight, factor, picWidth, picHeight;
    } cases[] = {{100, 70, 1, 100, 70}, {100, 70, 3, 34, 24}, {300, 210, 3, 100, 70}, {301, 211, 3, 101, 71}};
    for (const Case& c : cases) {
        const double scale = c.pageWidth / 100.0;
        const Image pic
            = ResampleToPic(scan, {scale, 0, (scale - 1) / 2, (scale - 1) / 2}, c.pageWidth, c.pageHeight, c.factor);
        EXPECT_EQ(pic.width, c.picWidth) << c.pageWidth << "/" << c.factor;
        EXPECT_EQ(pic.height, c.picHeight) << c.pageWidth << "/" << c.factor;
        EXPECT_EQ(pic.channels, 3);
        EXPECT_EQ(At(pic, pic.width / 2, pic.height / 2, 2), 120);
    }
}

TEST(ResampleScan, MovesTheScanByTheTransformAndFillsWhiteWhereItDoesNotReach)
{
    // A grey ramp across, shifted 12 page pixels right and 6 down, into a pic reduced by 2.
    const Image scan = Made(200, 100, 1, [](int x, int, int) { return x; });
    const Image pic = ResampleToPic(scan, {1, 0, 12, 6}, 200, 100, 2);
    ASSERT_EQ(pic.width, 100);
    ASSERT_EQ(pic.height, 50);
    EXPECT_EQ(At(pic, 2, 20), 255) << "left of the scan";
    EXPECT_EQ(At(pic, 50, 1), 255) << "above the scan";
    // Pic pixel x stands for page pixels 2x and 2x + 1, scan pixels 2x - 12 and 2x - 11.
    for (int x : {10, 40, 90})
        EXPECT_NEAR(At(pic, x, 30), 2 * x - 11.5, 1) << x;
}

TEST(ResampleScan, TurnsTheScanAboutWhereTheTransformSays)
{
    // A quarter turn clockwise: scan (x, y) lands on page (99 - y, x); a ramp down the scan runs leftwards.
    const Image scan = Made(100, 100, 1, [](int, int y, int) { return 2 * y; });
    const Image pic = ResampleToPic(scan, {1, 90, 99, 0}, 100, 100, 1);
    for (int x : {5, 50, 95})
        EXPECT_NEAR(At(pic, x, 40), 2 * (99 - x), 1) << x;
}

TEST(ResampleScan, AveragesAFineScanIntoEachPicPixel)
{
    // Stripes one scan pixel wide, black and white, into a pic with 6 scan pixels a pixel: an even grey.
    const Image scan = Made(600, 600, 1, [](int x, int, int) { return x % 2 ? 255 : 0; });
    const Image pic = ResampleToPic(scan, {1, 0, 0, 0}, 600, 600, 6);
    for (int x : {10, 50, 90})
        EXPECT_NEAR(At(pic, x, 50), 127.5, 3) << x;
}

TEST(ResampleScan, AScanPlacedAsItIsGivesThePlainPicOfItsBlocks)
{
    // Sides that are no multiple of the factor: the partial blocks are the top row and the right column.
    const struct Case {
        int width, height, channels, factor;
    } cases[] = {{31, 47, 3, 3}, {50, 37, 1, 2}, {29, 29, 3, 12}, {40, 41, 3, 4}, {17, 25, 1, 5}, {12, 9, 3, 3}};
    for (const Case& c : cases) {
        const Image scan
            = Made(c.width, c.height, c.channels, [](int x, int y, int k) { return (x * 37 + y * 91 + k * 53) % 256; });
        const Image pic = ResampleToPic(scan, {1, 0, 0, 0}, c.width, c.height, c.factor);
        const quillory::helpers::Raster plain
            = quillory::helpers::ReduceByBlocks({scan.width, scan.height, scan.channels, scan.pixels}, c.factor);
        EXPECT_EQ(pic.width, plain.width) << c.width << "x" << c.height << "/" << c.factor;
        EXPECT_EQ(pic.height, plain.height) << c.width << "x" << c.height << "/" << c.factor;
        EXPECT_EQ(pic.pixels, plain.pixels) << c.width << "x" << c.height << "/" << c.factor;
    }
}

TEST(ResampleScan, PlacesAnEdgeOnTheBlocksCountedFromThePagesBottom)
{
    // A scan at a third of the page's resolution, black above its row 20: scan pixel y covers page rows 3y to
    // 3y + 2, so the edge lies between page rows 59 and 60. The page is 121 rows high: pic row r stands for page
    // rows 3r - 2 to 3r, and row 20 for rows 58 to 60, two of them black.
    const Image scan = Made(30, 40, 1, [](int, int y, int) { return y < 20 ? 0 : 255; });
    const Image pic = ResampleToPic(scan, {3, 0, 1, 1}, 90, 121, 3);
    ASSERT_EQ(pic.height, 41);
    EXPECT_EQ(At(pic, 15, 19), 0);
    EXPECT_NEAR(At(pic, 15, 20), 85, 3);
    EXPECT_EQ(At(pic, 15, 21), 255);
}

TEST(ResampleScan, AFineCheckerboardGivesAnEvenGrey)
{
    // A checkerboard of single scan pixels, at two or more scan pixels a pic pixel: any sampling that skips
    // the scan's pixels shows it as a pattern.
    const Image scan = Made(720, 720, 3, [](int x, int y, int) { return (x + y) % 2 ? 255 : 0; });
    const struct Case {
        const char* what;
        Similarity scanToPage;
        int pageSide, factor;
    } cases[] = {
        {"as it is, by 2", {1, 0, 0, 0}, 720, 2},
        {"as it is, by 3", {1, 0, 0, 0}, 720, 3},
        {"twice as fine as the page, by 1", {0.5, 0, 0, 0}, 360, 1},
        {"twice as fine as the page, by 3", {0.5, 0, 0, 0}, 360, 3},
        {"turned and shifted, by 3", {1, 0.8, 3.3, -2.6}, 720, 3},
        {"2.5 scan pixels a pic pixel", {1.2, 0, 0.4, 0.1}, 864, 3},
    };
    for (const Case& c : cases) {
        const Image pic = ResampleToPic(scan, c.scanToPage, c.pageSide, c.pageSide, c.factor);
        int lowest = 255;
        int highest = 0;
        for (int y = pic.height / 8; y < pic.height * 7 / 8; ++y)
            for (int x = pic.width / 8; x < pic.width * 7 / 8; ++x) {
                lowest = std::min(lowest, At(pic, x, y, 1));
                highest = std::max(highest, At(pic, x, y, 1));
            }
        EXPECT_GE(lowest, 112) << c.what;
        EXPECT_LE(highest, 143) << c.what;
    }
}

}  // namespace
