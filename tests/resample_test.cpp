#include "Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using quillory::helpers::Raster;
using quillory::helpers::ResampleTo;

namespace {

// A raster whose sample at (x, y, c) is `sample(x, y, c)`.
template <class Sample> Raster Made(int width, int height, int channels, Sample sample)
{
    Raster image {width, height, channels, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                image.pixels.push_back(std::uint8_t(sample(x, y, c)));
    return image;
}

int At(const Raster& image, int x, int y, int c)
{
    return image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * std::size_t(image.channels)
        + std::size_t(c)];
}

struct Size {
    int width;
    int height;
};

// Sizes that reduce a little, much, not at all and enlarge, along each axis, some of them narrower than
// the filter, in colour (the SSE2 paths) and grey (the plain ones).
const Size kFrom[] = {{202, 134}, {37, 5}, {3, 2}, {1, 1}};
const Size kTo[] = {{200, 133}, {101, 67}, {17, 12}, {202, 134}, {404, 268}, {6, 4}, {1, 1}, {202, 67}, {101, 134}};

TEST(ResampleTo, GivesExactlyTheSizeAskedAndKeepsAFlatColourFlat)
{
    for (int channels : {1, 3})
        for (const Size& from : kFrom)
            for (const Size& to : kTo) {
                const Raster flat
                    = Made(from.width, from.height, channels, [](int, int, int c) { return 40 + 90 * c; });
                const Raster resampled = ResampleTo(flat, to.width, to.height);
                const std::string label = std::to_string(channels) + ": " + std::to_string(from.width) + "x"
                    + std::to_string(from.height) + " to " + std::to_string(to.width) + "x" + std::to_string(to.height);
                ASSERT_EQ(resampled.width, to.width) << label;
                ASSERT_EQ(resampled.height, to.height) << label;
                ASSERT_EQ(resampled.channels, channels) << label;
                ASSERT_EQ(resampled.pixels.size(), std::size_t(to.width * to.height * channels)) << label;
                for (int y = 0; y < to.height; ++y)
                    for (int x = 0; x < to.width; ++x)
                        for (int c = 0; c < channels; ++c)
                            ASSERT_EQ(At(resampled, x, y, c), 40 + 90 * c) << label << " at " << x << "," << y;
            }
}

TEST(ResampleTo, TheSameSizeGivesTheSameImage)
{
    const Raster noise = Made(53, 31, 3, [](int x, int y, int c) { return (x * 7919 + y * 104729 + c * 31) % 256; });
    EXPECT_EQ(ResampleTo(noise, 53, 31).pixels, noise.pixels);
}

// A ramp along each axis stays a ramp: every output sample lies near the ramp's value at its centre, and
// the three channels keep their own ramps.
TEST(ResampleTo, RampsStayRampsAlongEachAxis)
{
    const Raster ramps = Made(300, 200, 3, [](int x, int y, int c) {
        return c == 0 ? 20 + x * 200 / 299 : c == 1 ? 20 + y * 200 / 199 : 128;
    });
    for (const Size& to : {Size {297, 198}, Size {150, 100}, Size {600, 400}, Size {25, 17}}) {
        const Raster resampled = ResampleTo(ramps, to.width, to.height);
        // Away from the edges (where the filter sees the repeated edge sample), within two levels.
        for (int y = to.height / 8; y < to.height * 7 / 8; ++y)
            for (int x = to.width / 8; x < to.width * 7 / 8; ++x) {
                const double sourceX = (x + 0.5) * 300 / to.width - 0.5;
                const double sourceY = (y + 0.5) * 200 / to.height - 0.5;
                EXPECT_NEAR(At(resampled, x, y, 0), 20 + sourceX * 200 / 299, 2.0) << to.width << " x " << x;
                EXPECT_NEAR(At(resampled, x, y, 1), 20 + sourceY * 200 / 199, 2.0) << to.height << " y " << y;
                EXPECT_EQ(At(resampled, x, y, 2), 128);
            }
    }
}

// A reduction averages fine detail away (the filter widens with the reduction) instead of picking samples.
TEST(ResampleTo, AReductionAveragesStripesToTheirMean)
{
    const Raster stripes = Made(240, 240, 1, [](int x, int, int) { return x % 2 == 0 ? 0 : 200; });
    const Raster reduced = ResampleTo(stripes, 60, 60);
    for (int x = 2; x < 58; ++x)
        EXPECT_NEAR(At(reduced, x, 30, 0), 100, 3) << x;
}

// Overshoot of the filter's negative lobes at a hard edge stays within the samples' range.
TEST(ResampleTo, HardEdgesAreClampedToTheSampleRange)
{
    const Raster edge = Made(64, 64, 3, [](int x, int, int) { return x < 32 ? 0 : 255; });
    const Raster enlarged = ResampleTo(edge, 200, 200);
    EXPECT_EQ(At(enlarged, 0, 100, 0), 0);
    EXPECT_EQ(At(enlarged, 199, 100, 0), 255);
    const auto [low, high] = std::minmax_element(enlarged.pixels.begin(), enlarged.pixels.end());
    EXPECT_EQ(*low, 0);
    EXPECT_EQ(*high, 255);
    // The edge lies where it was: the middle column is half way.
    EXPECT_NEAR(At(enlarged, 99, 100, 1) + At(enlarged, 100, 100, 1), 255, 40);
}

}  // namespace
