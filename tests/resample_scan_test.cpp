#include "align/ResampleScan.h"

#include <gtest/gtest.h>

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

}  // namespace
