/*
 * Checks the size, channels and sample depth read from an image's header, and whether its data
 * could hold the pixels it claims; then how much memory encoding it is taken to need, and whether
 * that lets it in. Pictures made by ImageMagick must read as they were made, while the bytes built
 * by the header-bomb helpers must claim more than they hold. The budget tests build ImageHeader
 * values by hand and touch no file. The admission test goes the whole way, from a file on disk to
 * the text of the refusal.
 */
#include "convert/EncoderBudget.h"
#include "images/ImageHeader.h"

#include "support/HeaderBombs.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::RunProgram;
using testing::TempFolder;

// The ending of the name picks ImageMagick's format unless the last argument is a prefix such as
// "PNG8:". The channels and bits expected are those of the samples as stored, so an image with a
// palette counts as one channel: palette.bmp has 16 colours, whose indices fit 4 bits, and is
// expected as 1 channel of 4 bits.
struct MadeImage {
    const char* name;
    std::vector<std::string> arguments;  // ImageMagick's, between the plasma and the output
    int channels;
    int bits;
};

// Real files of every format and coding we take, made by ImageMagick from one 301 × 203 picture (of 8-bit samples
// unless said); the flat ones are the codings at their best compression.
const MadeImage kMadeImages[] {
    {"baseline.jpg", {}, 3, 8},
    {"progressive.jpg", {"-interlace", "plane"}, 3, 8},
    {"grey.jpg", {"-colorspace", "gray"}, 1, 8},
    {"flat.png", {"-fill", "white", "-colorize", "100", "PNG24:"}, 3, 8},  // one colour: deflate at its best
    {"rgba16.png", {"-alpha", "set", "-depth", "16", "PNG64:"}, 4, 16},
    {"palette.png", {"-colors", "16", "PNG8:"}, 1, 8},
    {"colours.gif", {}, 1, 8},
    {"flat.gif", {"-fill", "black", "-colorize", "100"}, 1, 8},
    {"none.tif", {"-compress", "none"}, 3, 8},
    {"lzw.tif", {"-fill", "white", "-colorize", "100", "-type", "TrueColor", "-compress", "lzw"}, 3, 8},
    {"zip.tif", {"-fill", "white", "-colorize", "100", "-type", "TrueColor", "-compress", "zip"}, 3, 8},
    {"packbits.tif", {"-fill", "white", "-colorize", "100", "-type", "TrueColor", "-compress", "rle"}, 3, 8},
    {"group4.tif", {"-fill", "white", "-colorize", "100", "-monochrome", "-compress", "group4"}, 1, 1},
    {"jpeg.tif", {"-compress", "jpeg"}, 3, 8},
    {"rgb16.tif", {"-depth", "16", "-compress", "none"}, 3, 16},
    {"rgb24.bmp", {"-type", "TrueColor", "BMP3:"}, 3, 8},
    {"palette.bmp", {"-colors", "16", "-type", "Palette", "BMP3:"}, 1, 4},
    {"v5.bmp", {"-alpha", "set"}, 4, 8},
    {"raw.ppm", {}, 3, 8},
    {"plain.ppm", {"-compress", "none"}, 3, 8},
    {"raw.pgm", {"-colorspace", "gray"}, 1, 8},
    {"plain16.pgm", {"-colorspace", "gray", "-depth", "16", "-compress", "none"}, 1, 16},
    {"raw.pbm", {"-monochrome"}, 1, 1},
    {"plain.pbm", {"-monochrome", "-compress", "none"}, 1, 1},
};

TEST(ImageHeader, RealFilesOfEveryCodingGiveTheirSizeAndHoldTheirPixels)
{
    TempFolder folder;
    for (const MadeImage& made : kMadeImages) {
        SCOPED_TRACE(made.name);
        // The fixed seed makes the plasma the same in each run, so a failure can be repeated. The
        // arguments of the case come after "-depth 8" and override it, as "-depth 16" does for
        // rgba16.png.
        std::vector<std::string> command {
            "/usr/bin/convert", "-size", "301x203", "-seed", "7", "plasma:", "-depth", "8"};
        command.insert(command.end(), made.arguments.begin(), made.arguments.end());
        const std::string output = folder.str() + made.name;
        // The prefix and the path must be one argument: for palette.png the last argument "PNG8:"
        // grows to "PNG8:" followed by the whole output path. Without arguments of its own a case
        // ends in "8", so the path is added as an argument by itself.
        if (command.back().ends_with(':') && made.arguments.size() > 0)
            command.back() += output;  // a format such as "BMP3:" before the name
        else
            command.push_back(output);
        ASSERT_EQ(RunProgram(command).exitCode, 0);

        const std::optional<ImageHeader> header = ReadImageHeader(output);

        // An assertion, since the lines below read through the optional, which an unread header
        // leaves empty.
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, 301);
        EXPECT_EQ(header->height, 203);
        EXPECT_EQ(header->channels, made.channels);
        EXPECT_EQ(header->bitsPerSample, made.bits);
        EXPECT_TRUE(header->HoldsItsPixels()) << header->dataBytes << " < " << header->leastDataBytes;
    }
}

// Each file's header reads as the sizes it claims, and as holding fewer bytes than those pixels need.
void ExpectEachHoldsLessThanItPromises(const std::vector<testing::HeaderBomb>& bombs)
{
    TempFolder folder;
    for (const testing::HeaderBomb& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        const std::optional<ImageHeader> header = ReadImageHeader(folder.Write(bomb.name, bomb.bytes));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, bomb.width);
        EXPECT_EQ(header->height, bomb.height);
        EXPECT_FALSE(header->HoldsItsPixels()) << header->dataBytes << " >= " << header->leastDataBytes;
    }
}

TEST(ImageHeader, AHeaderBombOfEachFormatHoldsLessThanItPromises)
{
    ExpectEachHoldsLessThanItPromises(testing::HeaderBombs());
}

// Headers the size check must read right to refuse: a top-down BMP (its height negative) and a GIF whose LZW
// data holds 150 000 bytes, not the 247 192 its 30 000 × 30 000 pixels need at the best ratio.
TEST(ImageHeader, ATopDownBmpOrAGifShortOfItsLeastDataHoldsLessThanItPromises)
{
    ExpectEachHoldsLessThanItPromises({
        {"top-down.bmp", testing::bombs::Bmp(3000, -2000), 3000, 2000},
        {"short.gif", testing::bombs::Gif(30000, 30000) + std::string(150'000 - 6, '\0'), 30000, 30000},
    });
}

TEST(ImageHeader, OtherFilesHaveNone)
{
    TempFolder folder;
    // These are C strings, so the GIF one ends at its first zero byte and is cut short within its
    // screen size. The PPM has a complete header, but a negative width.
    for (const char* bytes : {"", "BM", "not an image at all", "P6\n-1 5\n255\n", "GIF89a\1\0\1\0", "\xff\xd8\xff"})
        EXPECT_FALSE(ReadImageHeader(folder.Write("file", bytes))) << '"' << bytes << '"';
    EXPECT_FALSE(ReadImageHeader(folder.str() + "missing.png"));
}

// The expected values are written as sums to show their parts. The plain colour image comes to
// 12,000,000 × 20 + 8,388,608 = 248,388,608 bytes. Where the pixels are reduced, the decoding
// counts all 12,000,000 of them and the result is added at 3 bytes a pixel: BSF 4 leaves 1000 ×
// 750, so 108,000,000 + 2,250,000 + 8,388,608. Without a header there is nothing to compute from,
// and a flat 700 MiB is taken.
TEST(EncoderBudget, IsCsPeakOnTheEncodedPixelsOrTheDecodingWhicheverIsLarger)
{
    constexpr std::uint64_t kMiB = 1 << 20;
    const ImageHeader colour {4000, 3000, 3, 8, false, 0, 0};
    const ImageHeader grey {4000, 3000, 1, 8, false, 0, 0};
    const ImageHeader palette {4000, 3000, 1, 8, true, 0, 0};
    const ImageHeader deep {4000, 3000, 4, 16, false, 0, 0};  // RGBA of 16-bit samples
    const std::uint64_t pixels = 12'000'000;
    EXPECT_EQ(EncoderBudget(colour, {}), pixels * (17 + 3) + 8 * kMiB);
    EXPECT_EQ(EncoderBudget(grey, {}), pixels * (8 + 1) + 8 * kMiB);
    EXPECT_EQ(EncoderBudget(palette, {}), EncoderBudget(colour, {}));  // a palette may hold colours
    EncodeRequest halved;
    halved.bsf = "2";
    EXPECT_EQ(EncoderBudget(deep, halved), pixels * (8 + 6) + 3'000'000 * 3 + 8 * kMiB);  // decoding outweighs c44
    EncodeRequest reduced;
    reduced.bsf = "4";
    EXPECT_EQ(EncoderBudget(colour, reduced), pixels * (3 + 6) + 1000 * 750 * 3 + 8 * kMiB);
    EncodeRequest resized;
    resized.size = "2000x1500";
    EXPECT_EQ(EncoderBudget(colour, resized), pixels * 9 + 3'000'000 * 3 + 8 * kMiB);
    EXPECT_EQ(EncoderBudget(std::nullopt, {}), 700 * kMiB);
}

TEST(AdmitEncoding, RefusesAnImageWhoseBudgetAloneExceedsTheMemoryAvailableWithItsSizeAndBoth)
{
    TempFolder folder;
    EncodeRequest request;
    request.sourcePath = folder.str() + "scan.ppm";
    ASSERT_EQ(RunProgram({"/usr/bin/convert", "-size", "2000x1000", "xc:orange", request.sourcePath}).exitCode, 0);
    const LanguageTable english;

    const EncoderAdmission fits = AdmitEncoding(request, std::uint64_t(1) << 30, english);
    const EncoderAdmission refused = AdmitEncoding(request, std::uint64_t(20) << 20, english);
    // Memory that could not be measured lets the image in: an unknown amount is no ground for a
    // refusal.
    const EncoderAdmission unknown = AdmitEncoding(request, std::nullopt, english);
    const EncoderAdmission exactly = AdmitEncoding(request, fits.budget, english);
    const EncoderAdmission justShort = AdmitEncoding(request, fits.budget - 1, english);

    EXPECT_EQ(fits.refusal, "");
    // 2,000,000 pixels × 20 + 8,388,608 = 48,388,608 bytes, which is 46.1 MiB; the refusal says
    // 47, so the amount needed is rounded up. The budget is reported with an admission too, which
    // lets the test ask again with exactly that amount and with one byte less.
    EXPECT_EQ(fits.budget, 2'000'000u * 20 + (8 << 20));
    EXPECT_EQ(refused.refusal,
        "\"" + request.sourcePath
            + "\" is 2000 x 1000 pixels: encoding it needs about 47 MiB of memory, but only 20 "
              "MiB are available. Reduce the image or close other programs.");
    EXPECT_EQ(unknown.refusal, "");
    EXPECT_EQ(exactly.refusal, "");
    EXPECT_NE(justShort.refusal, "");  // a byte short of the budget is refused, not only twice as short
}

}  // namespace
}  // namespace quillory
