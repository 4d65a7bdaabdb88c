// The program folder's fi_c44 and djvudumpm against FreeImage, c44, ddjvu and djvudump.

#include "support/BackgroundRun.h"
#include "support/HeaderBombs.h"
#include "support/RunProgram.h"
#include "support/ScannedPages.h"
#include "support/TempFolder.h"
#include "support/TiffDirectoryFirst.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>

#include <sys/stat.h>

using quillory::testing::AwaitFile;
using quillory::testing::BackgroundRun;
using quillory::testing::DirectoryFirst;
using quillory::testing::ProgramRun;
using quillory::testing::RunProgram;
using quillory::testing::ScannedPages;
using quillory::testing::TempFolder;

namespace fs = std::filesystem;

namespace {

const std::string kFiC44 = QUILLORY_PROGRAM_FOLDER "fi_c44";
const std::string kDjvudumpm = QUILLORY_PROGRAM_FOLDER "djvudumpm";
// What a stand-in c44 writes as its pic: the head of a DjVu page, which fi_c44 checks for.
const std::string kFakePic = std::string("AT&TFORM\0\0\0\x08", 12) + "DJVUfake";
const std::string kWriteFakePic = "printf 'AT&TFORM\\000\\000\\000\\010DJVUfake' > \"$last\"\n";
constexpr int kWidth = 202;
constexpr int kHeight = 134;

struct Pixels {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Rows from top to bottom without padding, one byte for each channel, so width * height *
    // channels bytes in all.
    std::string bytes;

    // The pixel at a fraction of the width and height, as red, green, blue.
    std::array<int, 3> At(double fx, double fy) const
    {
        // Both fractions must be below 1. In a 202 x 134 colour image (0.15, 0.85) is column 30 of
        // row 113, so the offset is (113 * 202 + 30) * 3 = 68568.
        const std::size_t offset
            = (std::size_t(fy * height) * std::size_t(width) + std::size_t(fx * width)) * std::size_t(channels);
        // The step through uint8_t keeps bytes above 127 from turning negative where char is
        // signed.
        auto byte = [&](std::size_t i) { return int(std::uint8_t(bytes[offset + i])); };
        // A grey pixel gives its one value three times, so callers can read the red channel of
        // either kind.
        return channels == 3 ? std::array {byte(0), byte(1), byte(2)} : std::array {byte(0), byte(0), byte(0)};
    }
};

// A binary PPM or PGM as ddjvu writes it (no comments in the header).
Pixels ParsePnm(const std::string& file)
{
    Pixels pixels;
    std::smatch header;
    // The expression takes exactly one whitespace character after 255. A greedy match there would
    // swallow first pixels whose bytes happen to look like whitespace. Without a matching header
    // the result stays 0 x 0, which the callers' size checks catch.
    if (!std::regex_search(file, header, std::regex("^P([56])\\s+(\\d+)\\s+(\\d+)\\s+255\\s")))
        return pixels;
    pixels.channels = header[1] == "6" ? 3 : 1;
    pixels.width = std::stoi(header[2]);
    pixels.height = std::stoi(header[3]);
    pixels.bytes = file.substr(std::size_t(header.length(0)));
    return pixels;
}

std::string PnmFile(const Pixels& pixels)
{
    return (pixels.channels == 3 ? "P6\n" : "P5\n") + std::to_string(pixels.width) + " " + std::to_string(pixels.height)
        + "\n255\n" + pixels.bytes;
}

// Where the blocks of the test images lie: the top left, the bottom left and the bottom right corner.
enum class Corner { none, topLeft, bottomLeft, bottomRight };

Corner CornerOf(int x, int y)
{
    // In whole numbers the blocks are x < 60 and x >= 141 across, y < 40 and y >= 93 down. The
    // sampling points of CornerKinds, at 15% and 85%, lie well inside them.
    const bool left = x < kWidth * 3 / 10;
    const bool right = x >= kWidth * 7 / 10;
    const bool top = y < kHeight * 3 / 10;
    const bool bottom = y >= kHeight * 7 / 10;
    if (left && top)
        return Corner::topLeft;
    if (left && bottom)
        return Corner::bottomLeft;
    if (right && bottom)
        return Corner::bottomRight;
    // The top right corner has no block and counts as background. With one corner left out, a
    // mirrored or turned pic gives another string of kinds.
    return Corner::none;
}

// White with a red block top left, a green one bottom left and a blue one bottom right.
Pixels ColourImage()
{
    Pixels image {kWidth, kHeight, 3, {}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            switch (CornerOf(x, y)) {
            case Corner::topLeft:
                // A list of chars keeps the zero bytes; a string literal would end at the first of
                // them.
                image.bytes += {char(255), 0, 0};
                break;
            case Corner::bottomLeft:
                image.bytes += {0, char(255), 0};
                break;
            case Corner::bottomRight:
                image.bytes += {0, 0, char(255)};
                break;
            case Corner::none:
                image.bytes += {char(255), char(255), char(255)};
                break;
            }
    return image;
}

// Light with a dark block top left and a middle grey one bottom right, each textured so that the image has
// far more than 16 grey levels (a GIF of it then has an 8-bit palette).
Pixels GreyImage()
{
    Pixels image {kWidth, kHeight, 1, {}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Corner corner = CornerOf(x, y);
            // The bottom left falls to the background here, unlike in the colour image, so the
            // expected kinds are "dllm".
            const int base = corner == Corner::topLeft ? 20 : corner == Corner::bottomRight ? 110 : 200;
            // The texture adds 0 to 29, which gives the ranges 20-49, 110-139 and 200-229. They do
            // not overlap, none passes 255, and together they make up to 90 levels.
            image.bytes += char(base + (x + y) % 30);
        }
    return image;
}

// The kinds of the pixels at the four corners (top left, top right, bottom left, bottom right), sampled
// inside the blocks: r, g, b, w(hite) for colour pics; d(ark), m(iddle), l(ight) for greyscale ones (read
// from the red channel: ddjvu writes every IW44 pic as PPM). IW44 smears colours near the edges of very
// small pics, so only the kind is compared.
std::string CornerKinds(const Pixels& pixels, bool colour)
{
    std::string kinds;
    // Only the first pair names its type, from which the type of the whole list is deduced.
    for (const auto& [fx, fy] : {std::pair {0.15, 0.15}, {0.85, 0.15}, {0.15, 0.85}, {0.85, 0.85}}) {
        const auto [r, g, b] = pixels.At(fx, fy);
        // The limits 80 and 170 lie in the gaps between the three grey ranges, with at least 30
        // levels to spare for what the lossy coding changes.
        if (!colour)
            kinds += r < 80 ? 'd' : r <= 170 ? 'm' : 'l';
        else if (std::min({r, g, b}) >= 150)
            kinds += 'w';
        else if (r - std::max(g, b) >= 80)
            kinds += 'r';
        else if (g - std::max(r, b) >= 80)
            kinds += 'g';
        else if (b - std::max(r, g) >= 80)
            kinds += 'b';
        else
            kinds += '?';
    }
    return kinds;
}

// What FreeImage makes of a test image, so that a case tests the kind it names: "bitmap 24",
// "bitmap 8 grey palette", "bitmap 8 colour palette", "not bitmap 16" ...
std::string FreeImageKind(const std::string& path)
{
    // The handlers belong to the whole test process. Without them libtiff would print its
    // complaints about the odd files among the test's own output.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str(), 0);
    if (bitmap == nullptr)
        return "unreadable";
    std::string kind = (FreeImage_GetImageType(bitmap) == FIT_BITMAP ? "bitmap " : "not bitmap ")
        + std::to_string(FreeImage_GetBPP(bitmap));
    // One-bit images are reported without a palette, so their kind is plain "bitmap 1".
    if (FreeImage_GetBPP(bitmap) == 4 || FreeImage_GetBPP(bitmap) == 8) {
        const RGBQUAD* palette = FreeImage_GetPalette(bitmap);
        // One entry with unequal channels is enough to make the palette a colour one. The palette
        // belongs to the bitmap and must be read before FreeImage_Unload.
        const bool grey = std::all_of(palette, palette + FreeImage_GetColorsUsed(bitmap),
            [](const RGBQUAD& entry) { return entry.rgbRed == entry.rgbGreen && entry.rgbGreen == entry.rgbBlue; });
        kind += grey ? " grey palette" : " colour palette";
    }
    FreeImage_Unload(bitmap);
    return kind;
}

// Gives each test a fresh folder with the two source images, a private TMPDIR and a place for the
// pic. The folder and pic names hold a space, so a path that is split at spaces on its way to c44
// makes the tests fail.
class FiC44 : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(tmp);
        folder.Write("pic folder/source.ppm", PnmFile(ColourImage()));
        folder.Write("pic folder/grey.pgm", PnmFile(GreyImage()));
    }
    void TearDown() override
    {
        // This runs after every test of the fixture, the failing encodes included, so a test need
        // not check for leftovers itself unless it wants to know at which step they appeared.
        EXPECT_TRUE(fs::is_empty(tmp)) << "fi_c44 left files in TMPDIR";
        // The finished "out pic.djvu" does not match, as nothing follows its extension; a name
        // with a further suffix after ".djvu" does.
        for (const fs::directory_entry& entry : fs::directory_iterator(work))
            EXPECT_EQ(entry.path().filename().string().find(".djvu."), std::string::npos)
                << "left beside the pic: " << entry.path();
    }

    // Makes a file of the work folder from another with ImageMagick, in the format its name tells or the one given.
    void Convert(const std::string& from, std::vector<std::string> options, const std::string& to,
        const std::string& format = {})
    {
        options.insert(options.begin(), {"/usr/bin/convert", work + from});
        // ImageMagick reads a prefix such as "BMP3:" as the output format, whatever the extension
        // says. Without a prefix the extension decides.
        options.push_back((format.empty() ? "" : format + ":") + work + to);
        // A failed assertion leaves only this helper. The test goes on and fails later, when it
        // reads the file.
        ASSERT_EQ(RunProgram(options).exitCode, 0) << to;
    }

    ProgramRun Encode(std::vector<std::string> arguments, const std::string& program = kFiC44,
        const std::string& path = std::getenv("PATH"))
    {
        // env sets both variables for the child alone, so the test process keeps its own. The
        // program is given with its path and is found even when PATH leads nowhere.
        std::vector<std::string> command {"/usr/bin/env", "TMPDIR=" + tmp, "PATH=" + path, program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(command);
    }

    // A copy of fi_c44 in a folder of its own, and when `c44` is not empty a c44 beside it that runs that shell
    // script; the copy's path.
    std::string FiC44Alone(const std::string& c44 = {}) const
    {
        // Every call in a test uses the same folder: fi_c44 is copied once, as copy_file would
        // throw the second time, while a c44 script is replaced by the later one and stays for the
        // calls that follow.
        const fs::path alone = folder.path() / "alone";
        fs::create_directories(alone);
        if (!fs::exists(alone / "fi_c44"))
            fs::copy_file(kFiC44, alone / "fi_c44");
        if (!c44.empty())
            fs::permissions(folder.Write("alone/c44", "#!/bin/sh\n" + c44), fs::perms::owner_all);
        return (alone / "fi_c44").string();
    }

    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    TempFolder folder;
    const std::string work = folder.str() + "pic folder/";
    const std::string tmp = folder.str() + "tmp";
    const std::string pic = work + "out pic.djvu";
};

std::string Dump(const std::string& file)
{
    // Only the standard output is returned. A dump that fails gives an empty or short text, and
    // the caller's search in it then fails.
    return RunProgram({"/usr/bin/djvudump", file}).out;
}

Pixels Decode(const std::string& pic, const TempFolder& folder)
{
    const std::string decoded = folder.str() + "decoded.pnm";
    fs::remove(decoded);  // no older pic's pixels when ddjvu fails
    EXPECT_EQ(RunProgram({"/usr/bin/ddjvu", "-format=pnm", pic, decoded}).exitCode, 0);
    return ParsePnm(folder.Read("decoded.pnm"));
}

TEST_F(FiC44, EncodesEveryKindOfInputToTheSizeAndResolutionAsked)
{
    Convert("source.ppm", {"-type", "TrueColor"}, "colour.bmp", "BMP3");  // Windows 3.x header
    Convert("source.ppm", {"-quality", "95"}, "colour.jpg");
    Convert("source.ppm", {"-type", "TrueColor"}, "colour.tif");
    Convert("grey.pgm", {"-type", "Grayscale", "-quality", "95"}, "grey.jpg");
    Convert("grey.pgm", {}, "grey.gif");
    // The kinds are asserted before any encoding, because a format library that stored these
    // images otherwise would leave the cases below testing something else than meant.
    ASSERT_EQ(FreeImageKind(work + "grey.gif"), "bitmap 8 grey palette");
    Convert("grey.pgm", {"-colors", "4"}, "few-greys.gif");
    ASSERT_EQ(FreeImageKind(work + "few-greys.gif"), "bitmap 4 grey palette");
    ASSERT_EQ(FreeImageKind(work + "grey.jpg"), "bitmap 8 grey palette");
    ASSERT_EQ(FreeImageKind(work + "colour.bmp"), "bitmap 24");
    const struct {
        std::string source;
        std::vector<std::string> options;
        // With -bsf both sides are divided and rounded up: 202 / 3 gives 68 and 134 / 3 gives 45.
        // With -size they are the numbers asked for, even when the proportions change.
        int width;
        int height;
        // A -dpi value is scaled along with the width and rounded to the nearest: 300 / 8 = 37.5
        // gives 38, and 300 * 200 / 202 gives 297. The result is kept within limits, so 72 / 5
        // becomes 25 and 9000 becomes 4800. Without -dpi it is 100 at any size.
        int dpi;
        bool colour;
    } cases[] = {
        {"colour.bmp", {"-slice", "70+16+16+16"}, 202, 134, 100, true},
        {"colour.jpg", {"-bsf", "3", "-dpi", "300"}, 68, 45, 100, true},
        {"colour.tif", {"-dpi", "600", "-bsf", "12"}, 17, 12, 50, true},
        {"source.ppm", {"-dpi", "300", "-bsf", "8"}, 26, 17, 38, true},
        {"source.ppm", {"-dpi", "72", "-bsf", "5"}, 41, 27, 25, true},
        {"source.ppm", {"-dpi", "9000"}, 202, 134, 4800, true},
        {"grey.pgm", {"-dpi", "400", "-bsf", "6"}, 34, 23, 67, false},
        {"grey.jpg", {"-bsf", "2"}, 101, 67, 100, false},
        {"grey.gif", {"-slice", "70+16+4", "-dpi", "300"}, 202, 134, 300, false},
        {"few-greys.gif", {"-bsf", "2"}, 101, 67, 100, false},
        {"source.ppm", {"-size", "101x67"}, 101, 67, 100, true},
        {"colour.jpg", {"-dpi", "300", "-size", "404x268"}, 404, 268, 600, true},
        {"colour.tif", {"-dpi", "300", "-size", "202x134"}, 202, 134, 300, true},
        {"source.ppm", {"-dpi", "300", "-size", "200x140"}, 200, 140, 297, true},  // stretched as asked
        {"grey.pgm", {"-size", "60x40", "-dpi", "600"}, 60, 40, 178, false},
        {"few-greys.gif", {"-size", "303x201"}, 303, 201, 100, false},
    };
    for (const auto& c : cases) {
        const std::string label = c.source + " " + ::testing::PrintToString(c.options);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {work + c.source, pic});
        const ProgramRun run = Encode(arguments);
        ASSERT_EQ(run.exitCode, 0) << label << "\n" << run.err;

        // The pic is overwritten by each case. The assertion on the exit code above stops the test
        // before an older pic could be taken for the new one.
        const std::string dump = Dump(pic);
        EXPECT_NE(dump.find("DjVu " + std::to_string(c.width) + "x" + std::to_string(c.height) + ", v24, "
                      + std::to_string(c.dpi) + " dpi"),
            std::string::npos)
            << label << "\n"
            << dump;
        // Grey sources must give a pic without colour, also when they reach fi_c44 as a palette
        // image.
        EXPECT_NE(dump.find(c.colour ? "(color)" : "(b&w)"), std::string::npos) << label << "\n" << dump;
        // Needs at least one option in every row. Both slice lists begin with 70, so the first
        // chunk must hold 70 slices if the text was passed on.
        if (c.options[0] == "-slice") {
            EXPECT_NE(dump.find("#1, 70 slices"), std::string::npos) << label << "\n" << dump;
        }

        const Pixels decoded = Decode(pic, folder);
        ASSERT_EQ(decoded.width, c.width) << label;
        ASSERT_EQ(decoded.height, c.height) << label;
        EXPECT_EQ(CornerKinds(decoded, c.colour), c.colour ? "rwgb" : "dllm") << label;
    }
}

// What FreeImage loads in another form than 24-bit colour or 8-bit grey, and the BMPs it refuses, are made
// into one of these; transparent pixels lie over white. The transparent images hide black under their
// transparent pixels, so a lost alpha channel shows.
TEST_F(FiC44, EncodesImagesOfEveryOtherKind)
{
    // The order matters: white is first painted black, then black is made transparent. Laid over
    // white, the top right corner reads 'w'; with the alpha channel dropped it would be black and
    // read '?'.
    const std::vector<std::string> transparent {"-fill", "black", "-opaque", "white", "-transparent", "black"};
    // Takes the options by value, so the shared list is not changed by the rows that add to it.
    auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    const struct {
        std::string from;
        std::vector<std::string> options;
        std::string to;
        std::string format;
        // For "unreadable" rows the encoding must succeed all the same, though FreeImage alone
        // gets nothing from the file.
        std::string kind;  // as FreeImage loads it
        bool colour;
    } cases[] = {
        {"grey.pgm", {"-threshold", "60%"}, "bilevel.pbm", "PBM", "bitmap 1", false},
        {"grey.pgm", {"-threshold", "60%", "-type", "bilevel", "-compress", "Group4"}, "bilevel.tif", "", "bitmap 1",
            false},
        {"source.ppm", {}, "palette.gif", "", "bitmap 4 colour palette", true},
        {"source.ppm", {}, "palette.png", "PNG8", "bitmap 8 colour palette", true},
        {"source.ppm", transparent, "transparent.gif", "", "bitmap 4 colour palette", true},
        {"grey.pgm", {"-colors", "4"}, "few-greys.png", "PNG8", "bitmap 8 grey palette", false},
        {"grey.pgm", {"-depth", "16"}, "grey16.tif", "", "not bitmap 16", false},
        {"grey.pgm", {"-depth", "16", "-define", "png:color-type=0", "-define", "png:bit-depth=16"}, "grey16.png", "",
            "not bitmap 16", false},
        {"source.ppm", {"-depth", "16", "-type", "TrueColor"}, "colour48.tif", "", "not bitmap 48", true},
        {"source.ppm", {}, "colour48.png", "PNG48", "not bitmap 48", true},
        {"source.ppm", transparent, "rgba64.png", "PNG64", "not bitmap 64", true},
        {"source.ppm", {"-type", "TrueColor", "-define", "bmp:subtype=RGB565"}, "colour16.bmp", "BMP3", "bitmap 16",
            true},
        {"source.ppm", with(transparent, {"-depth", "8"}), "rgba.tif", "", "bitmap 32", true},
        {"source.ppm", with(transparent, {"-depth", "16"}), "rgba64.tif", "", "not bitmap 64", true},
        {"source.ppm", transparent, "rgba.png", "PNG32", "bitmap 32", true},
        {"source.ppm", {"-type", "TrueColor"}, "colour.bmp", "", "unreadable", true},  // V5 header
        {"source.ppm", transparent, "rgba.bmp", "", "unreadable", true},
        {"source.ppm", {"-colorspace", "CMYK", "-quality", "95"}, "cmyk.jpg", "", "bitmap 24", true},
        {"source.ppm", {"-colorspace", "CMYK"}, "cmyk.tif", "", "bitmap 24", true},
    };
    for (const auto& c : cases) {
        Convert(c.from, c.options, c.to, c.format);
        // Not asserted: a kind that differs is reported, and the encoding is still tried.
        EXPECT_EQ(FreeImageKind(work + c.to), c.kind) << c.to;
        const ProgramRun run = Encode({"-dpi", "300", work + c.to, pic});
        ASSERT_EQ(run.exitCode, 0) << c.to << "\n" << run.err;
        const std::string dump = Dump(pic);
        EXPECT_NE(dump.find("DjVu 202x134, v24, 300 dpi"), std::string::npos) << c.to << "\n" << dump;
        EXPECT_NE(dump.find(c.colour ? "(color)" : "(b&w)"), std::string::npos) << c.to << "\n" << dump;
        // The 60% threshold is 153 of 255. The light range from 200 turns white, while both the
        // dark block and the middle grey one, at most 139, turn black; hence "dlld" for the
        // bilevel images.
        EXPECT_EQ(CornerKinds(Decode(pic, folder), c.colour),
            c.colour                          ? "rwgb"
                : c.to.starts_with("bilevel") ? "dlld"
                                              : "dllm")
            << c.to;
    }
    const std::string bmp = folder.Read("pic folder/colour.bmp");
    // Byte 14 comes right after the file header and is the low byte of the size of the header that
    // follows. This confirms that the row for colour.bmp really tested the newer header.
    EXPECT_EQ(int(std::uint8_t(bmp.at(14))), 124) << "not a BMP with a V5 header";
}

// Floating-point and 32-bit integer samples are not made into 8 bits.
TEST_F(FiC44, RefusesImagesOfFloatingPointSamples)
{
    Convert("source.ppm", {}, "float.pfm", "PFM");
    Convert("source.ppm", {"-depth", "32"}, "integer32.tif");
    const struct {
        std::string source;
        std::string kind;
        // An exit status keeps only 8 bits, so -2 arrives as 256 - 2 = 254.
        int exitCode;  // -2 as the low 8 bits of the status
        std::string message;
    } cases[] = {
        {"float.pfm", "not bitmap 96", 254, "Only FIT_BITMAP images are supported."},
        {"integer32.tif", "unreadable", 1, "the image cannot be read"},
    };
    for (const auto& c : cases) {
        // The two rows fail at different stages: the first image loads but is of a type that is
        // refused, the second does not load at all.
        ASSERT_EQ(FreeImageKind(work + c.source), c.kind) << c.source;
        const ProgramRun run = Encode({"-bsf", "2", work + c.source, pic});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.source << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.source << "\n" << run.err;
        EXPECT_FALSE(fs::exists(pic)) << c.source;
    }
}

// Run on its own, a header that promises more pixels than its file holds is refused before the decode: within an
// address space far too small for those pixels, the refusal is the header's, not a failed allocation's.
TEST_F(FiC44, RefusesAHeaderBombFromItsHeader)
{
    // A decode of a bomb needs more address space than this, the check far less. A sanitizer's shadow memory
    // reserves more than any such limit, so those builds run without it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const std::vector<std::string> limited;
#else
    const std::vector<std::string> limited {"/usr/bin/prlimit", "--as=268435456"};
#endif
    for (const quillory::testing::HeaderBomb& bomb : quillory::testing::HeaderBombs()) {
        const std::string source = folder.Write("pic folder/" + bomb.name, bomb.bytes);
        std::vector<std::string> command = limited;
        command.insert(command.end(), {kFiC44, source, pic});
        const ProgramRun run = RunProgram(command);
        EXPECT_EQ(run.exitCode, 1) << bomb.name << "\n" << run.err;
        EXPECT_NE(run.err.find("fi_c44: the header of \"" + source + "\" says it is " + std::to_string(bomb.width)
                      + " x " + std::to_string(bomb.height) + " pixels, more than its "),
            std::string::npos)
            << bomb.name << "\n"
            << run.err;
        EXPECT_FALSE(fs::exists(pic)) << bomb.name;
    }
}

// A TMPDIR that names nothing (or nothing at all) is no reason to fail: the system's /tmp serves for the copy of
// a decoded scan.
TEST_F(FiC44, EncodesWhateverTmpdirSays)
{
    Convert("source.ppm", {}, "source.png");
    for (const char* tmpdir : {"", "/no/such/folder"}) {
        const ProgramRun run
            = RunProgram({"/usr/bin/env", std::string("TMPDIR=") + tmpdir, kFiC44, work + "source.png", pic});
        EXPECT_EQ(run.exitCode, 0) << '"' << tmpdir << "\"\n" << run.err;
        EXPECT_TRUE(fs::exists(pic)) << '"' << tmpdir << '"';
        fs::remove(pic);
    }
}

TEST_F(FiC44, FailureLeavesNoPicAndAnOlderPicUntouched)
{
    const std::string broken = folder.Write("pic folder/broken.jpg", "not an image");
    // The cases run in this order because the first two need a folder without a pic, and the later
    // ones need the older pic in place.
    ProgramRun run = Encode({broken, pic});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(broken), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(pic));

    run = Encode({work + "missing.png", pic});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(work + "missing.png"), std::string::npos) << run.err;

    folder.Write("pic folder/out pic.djvu", "older pic");
    EXPECT_EQ(Encode({broken, pic}).exitCode, 1);
    // Unlike the broken image, this one loads, so the failure comes later, from c44. The older pic
    // must survive that stage too.
    run = Encode({"-slice", "bogus", work + "source.ppm", pic});  // c44 refuses the slice text
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(work + "source.ppm"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Read("pic folder/out pic.djvu"), "older pic");

    // The output folder does not exist, and fi_c44 has to fail rather than create it or report
    // success.
    EXPECT_EQ(Encode({work + "source.ppm", work + "no folder/pic.djvu"}).exitCode, 1);
}

// A mask of the pic's size (after -bsf) reaches c44; one of another size, or a file that is no PBM, is a warning
// and the pic is the plain one; an awaited mask is used once the caller says so.
TEST_F(FiC44, AMaskOfThePicsSizeIsUsedAndAnyOtherIsAWarning)
{
    const std::string source = work + "source.ppm";
    ASSERT_EQ(Encode({"-bsf", "2", source, pic}).exitCode, 0);
    const std::string plain = folder.Read("pic folder/out pic.djvu");
    const auto mask = [&](const std::string& name, const std::string& size) {
        const std::string path = work + name;
        EXPECT_EQ(RunProgram({"/usr/bin/convert", "-size", size, "xc:white", "-fill", "black", "-draw",
                                 "rectangle 0,0 40,30", "-monochrome", path})
                      .exitCode,
            0);
        return path;
    };
    const std::string halfSize = std::to_string((kWidth + 1) / 2) + "x" + std::to_string((kHeight + 1) / 2);
    const std::string fullSize = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const struct {
        std::string mask;
        std::string warning;  // empty: the mask is used
    } cases[] = {
        {mask("fits.pbm", halfSize), ""},
        {mask("page size.pbm", fullSize),
            "fi_c44: warning: the mask \"" + work + "page size.pbm\" is " + std::to_string(kWidth) + " x "
                + std::to_string(kHeight) + " pixels, the pic " + std::to_string((kWidth + 1) / 2) + " x "
                + std::to_string((kHeight + 1) / 2) + "\n"},
        {folder.Write("pic folder/text.pbm", "P5 no bitmap"),
            "fi_c44: warning: the mask \"" + work + "text.pbm\" is not a PBM file that can be read\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        ProgramRun run = Encode({"-bsf", "2", "-mask", c.mask, source, pic});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, c.warning);
        EXPECT_EQ(folder.Read("pic folder/out pic.djvu") == plain, !c.warning.empty());
    }

    // An awaited mask is taken when standard input says it is ready, and else left without a warning.
    ASSERT_EQ(Encode({"-bsf", "2", "-mask", cases[0].mask, source, pic}).exitCode, 0);
    const std::string masked = folder.Read("pic folder/out pic.djvu");
    const struct {
        std::string input;
        const std::string& pic;
    } awaited[] = {{"mask\\n", masked}, {"none\\n", plain}, {"mask", plain}, {"", plain}};
    for (const auto& c : awaited) {
        SCOPED_TRACE(c.input);
        ProgramRun run = RunProgram({"/bin/sh", "-c", "printf \"$1\" | \"$2\" -bsf 2 -await-mask \"$3\" \"$4\" \"$5\"",
            "sh", c.input, kFiC44, cases[0].mask, source, pic});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(folder.Read("pic folder/out pic.djvu") == c.pic);
    }
}

// A mask of the pic's size without a black pixel is not given to c44, which writes the same pic without it, sooner;
// a pixel of text anywhere, or a mask that cannot be read whole, is given.
TEST_F(FiC44, AMaskWithoutTextIsNotGivenToC44)
{
    const std::string source = work + "source.ppm";
    const std::string arguments = folder.str() + "arguments";
    const std::string logging = FiC44Alone("for last; do :; done\necho \"$@\" > '" + arguments + "'\n" + kWriteFakePic);
    const int width = (kWidth + 1) / 2;  // 101: the last byte of a row holds 5 pixels and 3 bits of padding
    const int height = (kHeight + 1) / 2;
    const std::string header = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    const std::string white(rowBytes * std::size_t(height), '\0');
    std::string padded = white;
    for (std::size_t end = rowBytes; end <= padded.size(); end += rowBytes)
        padded[end - 1] = '\x07';
    std::string lastPixel = white;
    lastPixel.back() = '\x08';
    const std::string plainHeader = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    std::string plainWhite;
    for (int i = 0; i < width * height; ++i)
        plainWhite += "0 ";
    const struct {
        std::string name;
        std::string bytes;
        bool given;
    } cases[] = {
        {"white.pbm", header + white, false},
        {"padding set.pbm", header + padded, false},
        {"plain white.pbm", plainHeader + plainWhite, false},
        {"last pixel.pbm", header + lastPixel, true},
        {"plain last pixel.pbm", plainHeader + plainWhite.substr(0, plainWhite.size() - 2) + "1\n", true},
        {"cut short.pbm", header + white.substr(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run
            = Encode({"-bsf", "2", "-mask", folder.Write("pic folder/" + c.name, c.bytes), source, pic}, logging);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(folder.Read("arguments").find("-mask") != std::string::npos, c.given) << folder.Read("arguments");
    }

    // What it relies on: DjVuLibre's c44 gives a mask without a black pixel the pic it gives without one.
    const std::string fullWhite = work + "page white.pbm";
    ASSERT_EQ(RunProgram({"/usr/bin/convert", "-size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                             "xc:white", "-monochrome", fullWhite})
                  .exitCode,
        0);
    ASSERT_EQ(RunProgram({"/usr/bin/c44", source, folder.str() + "plain.djvu"}).exitCode, 0);
    ASSERT_EQ(RunProgram({"/usr/bin/c44", "-mask", fullWhite, source, folder.str() + "white.djvu"}).exitCode, 0);
    EXPECT_TRUE(folder.Read("plain.djvu") == folder.Read("white.djvu"));
}

// c44 runs with glibc's allocations on transparent huge pages, asked by a tunable added to the caller's.
TEST_F(FiC44, RunsC44WithHugePagesAskedOfGlibc)
{
    const std::string seen = folder.str() + "tunables";
    const std::string noting
        = FiC44Alone("for last; do :; done\nprintf %s \"$GLIBC_TUNABLES\" > '" + seen + "'\n" + kWriteFakePic);
    const struct {
        std::vector<std::string> environment;
        std::string tunables;
    } cases[] = {
        {{"-u", "GLIBC_TUNABLES"}, "glibc.malloc.hugetlb=1"},
        {{"GLIBC_TUNABLES="}, "glibc.malloc.hugetlb=1"},
        {{"GLIBC_TUNABLES=glibc.malloc.check=0"}, "glibc.malloc.check=0:glibc.malloc.hugetlb=1"},
        {{"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}, "glibc.malloc.hugetlb=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tunables);
        std::vector<std::string> command {"/usr/bin/env"};
        command.insert(command.end(), c.environment.begin(), c.environment.end());
        command.insert(command.end(), {noting, work + "source.ppm", pic});
        const ProgramRun run = RunProgram(command);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(folder.Read("tunables"), c.tunables);
    }
}

// The PSNR in dB of two decoded pics of the same size and kind; 99 for equal ones.
double Psnr(const Pixels& a, const Pixels& b)
{
    if (a.bytes.empty() || a.bytes.size() != b.bytes.size())
        return 0;
    double squares = 0;
    for (std::size_t i = 0; i < a.bytes.size(); ++i) {
        const double difference = double(std::uint8_t(a.bytes[i])) - double(std::uint8_t(b.bytes[i]));
        squares += difference * difference;
    }
    const double mse = squares / double(a.bytes.size());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST_F(FiC44, AlignsAScanToItsPagesMaskAndRefusesAScanOfAnotherPage)
{
    ScannedPages pages(folder);
    pages.MakePage(0);
    pages.MakePage(1);
    const double turn = -1.4;
    pages.Scan(0, ScannedPages::Transform(1, 1.015, turn, 25, -18), 1, "pic folder/scan.jpg");
    const std::string scan = work + "scan.jpg";
    const std::string picSize
        = std::to_string((ScannedPages::kWidth + 1) / 2) + "x" + std::to_string((ScannedPages::kHeight + 1) / 2);
    ASSERT_EQ(RunProgram({"/usr/bin/convert", pages.Clean(0), "-filter", "Box", "-resize", picSize + "!", "-depth", "8",
                             work + "clean.ppm"})
                  .exitCode,
        0);
    const Pixels clean = ParsePnm(folder.Read("pic folder/clean.ppm"));

    // Aligned: the transform on stderr, the pic at the page's size reduced by 2, lying on the clean page.
    ProgramRun run = Encode({"-dpi", "200", "-bsf", "2", "-align", pages.Mask(0), "-ratio", "1", scan, pic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch line;
    ASSERT_TRUE(std::regex_match(run.err, line,
        std::regex("fi_c44: aligned: shift (-?[0-9.]+) (-?[0-9.]+) turn (-?[0-9.]+) scale ([0-9.]+) confidence "
                   "([0-9.]+)\n")))
        << run.err;
    EXPECT_NEAR(std::stod(line[1]), 25, 0.5);
    EXPECT_NEAR(std::stod(line[2]), -18, 0.5);
    EXPECT_NEAR(std::stod(line[3]), turn, 0.03);
    EXPECT_NEAR(std::stod(line[4]), 1.015, 0.001);
    EXPECT_NE(Dump(pic).find("DjVu " + picSize + ", v24, 100 dpi"), std::string::npos) << Dump(pic);
    const Pixels decoded = Decode(pic, folder);
    ASSERT_EQ(decoded.bytes.size(), clean.bytes.size());
    const double aligned = Psnr(decoded, clean);
    ASSERT_EQ(Encode({"-dpi", "200", "-bsf", "2", scan, pic}).exitCode, 0);
    const double plain = Psnr(Decode(pic, folder), clean);
    EXPECT_GT(aligned, plain + 6) << "aligned " << aligned << " dB, as scanned " << plain << " dB";

    // The same mask as a PNG (read by the general loader, not as a raw PBM): the same transform.
    ASSERT_EQ(RunProgram({"/usr/bin/convert", pages.Mask(0), work + "mask.png"}).exitCode, 0);
    const ProgramRun fromPng = Encode({"-bsf", "2", "-align", work + "mask.png", "-ratio", "1", scan, pic});
    EXPECT_EQ(fromPng.exitCode, 0) << fromPng.err;
    EXPECT_EQ(fromPng.err, run.err);

    // Another page's mask: no pic, and the confidence said.
    fs::remove(pic);
    run = Encode({"-bsf", "2", "-align", pages.Mask(1), "-ratio", "1", scan, pic});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(std::regex_match(run.err, std::regex("fi_c44: not aligned: confidence [0-9.]+, below 6.0\n")))
        << run.err;
    EXPECT_FALSE(fs::exists(pic));

    // A mask that is not an image.
    run = Encode({"-align", folder.Write("pic folder/mask.pbm", "P4 no"), "-ratio", "1", scan, pic});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("fi_c44: the page's mask \"" + work + "mask.pbm\" cannot be read\n"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(pic));
}

// The alignment's module, and OpenCV under it, is loaded only by a run that aligns. A fi_c44 without the module
// beside it encodes plain pics and refuses to align, naming the module.
TEST_F(FiC44, OnlyARunThatAlignsLoadsOpenCv)
{
    ScannedPages pages(folder);
    pages.MakePage(0);
    pages.Scan(0, ScannedPages::Transform(1, 1.015, -1.4, 25, -18), 1, "pic folder/scan.jpg");
    const std::string scan = work + "scan.jpg";
    const std::vector<std::string> align {"-bsf", "2", "-align", pages.Mask(0), "-ratio", "1", scan, pic};
    const auto withLoads = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"/usr/bin/env", "LD_DEBUG=files", "TMPDIR=" + tmp, kFiC44});
        return RunProgram(arguments);
    };
    const ProgramRun plain = withLoads({"-bsf", "2", scan, pic});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err.find("opencv"), std::string::npos) << plain.err;
    EXPECT_EQ(plain.err.find("fi_c44_align.so"), std::string::npos) << plain.err;
    const ProgramRun aligned = withLoads(align);
    ASSERT_EQ(aligned.exitCode, 0) << aligned.err;
    EXPECT_NE(aligned.err.find("fi_c44_align.so"), std::string::npos) << aligned.err;
    EXPECT_NE(aligned.err.find("libopencv_core"), std::string::npos) << aligned.err;
    fs::remove(pic);

    const std::string alone = FiC44Alone();
    const ProgramRun refused = Encode(align, alone);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("fi_c44: cannot load the alignment \""
                  + (fs::path(alone).parent_path() / "modules/fi_c44_align.so").string() + "\": "),
        std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(pic));
    EXPECT_EQ(Encode({"-bsf", "2", scan, pic}, alone).exitCode, 0);
}

TEST_F(FiC44, WrongUsageShowsTheUsage)
{
    const std::string source = work + "source.ppm";
    const std::vector<std::vector<std::string>> cases = {
        {},
        {source},
        {source, pic, "extra"},
        {"-bsf", "1", source, pic},
        {"-bsf", "13", source, pic},
        {"-bsf", "x", source, pic},
        {"-bsf", source, pic},
        {"-dpi", "high", source, pic},
        {"-size", "100", source, pic},
        {"-size", "0x50", source, pic},
        {"-size", "50x", source, pic},
        {"-size", "70000x50", source, pic},
        {"-size", "-5x50", source, pic},
        {"-bsf", "2", "-size", "101x67", source, pic},
        {"-align", source, source, pic},
        {"-ratio", "1", source, pic},
        {"-align", source, "-ratio", "0", source, pic},
        {"-align", source, "-ratio", "5", source, pic},
        {"-align", source, "-ratio", "half", source, pic},
        {"-align", source, "-ratio", "1", "-size", "101x67", source, pic},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const ProgramRun run = Encode(arguments);
        EXPECT_EQ(run.exitCode, 1) << ::testing::PrintToString(arguments);
        EXPECT_NE(run.err.find("usage: fi_c44"), std::string::npos) << ::testing::PrintToString(arguments);
    }
    EXPECT_FALSE(fs::exists(pic));
}

TEST_F(FiC44, UsesTheC44BesideItselfAndFailsWithoutOne)
{
    const std::string source = work + "source.ppm";

    ProgramRun run = Encode({source, pic}, FiC44Alone(), "/nonexistent");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot start \"c44\""), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(pic));

    run = Encode({source, pic}, FiC44Alone("for last; do :; done\n" + kWriteFakePic), "/nonexistent");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.Read("pic folder/out pic.djvu"), kFakePic);
}

// The copy of a decoded scan that c44 reads lies in the shared temporary folder: only its owner may read it. The
// pic gets the permissions of any new file.
TEST_F(FiC44, TheTemporaryImageIsTheUsersOnlyAndThePicAsAnyNewFile)
{
    const std::string fiC44 = FiC44Alone("for last; do image=$picture; picture=$last; done\nstat -L -c %a \"$image\" > '"
        + folder.str() + "image mode'\n" + kWriteFakePic);
    Convert("source.ppm", {}, "source.png");

    ProgramRun run = Encode({work + "source.png", pic}, fiC44);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.Read("image mode"), "600\n");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(pic).permissions(), fs::perms(0666 & ~mask));
}

// A whole binary PPM or PGM of 8-bit samples that needs no change is c44's input as it is, whatever its name:
// no temporary copy, and the bytes c44 gives on that file, with a mask too. Any other netpbm file is decoded
// and copied; a file cut short still fails.
TEST_F(FiC44, AWholePpmOrPgmGoesToC44AsItIs)
{
    // A c44 beside fi_c44 that notes how many files TMPDIR holds while it runs.
    const std::string copies = folder.str() + "copies";
    const std::string counting = FiC44Alone(
        "for last; do :; done\nls -A \"$TMPDIR\" | wc -l | tr -d ' ' > '" + copies + "'\n" + kWriteFakePic);
    const std::string colour = folder.Read("pic folder/source.ppm");
    const std::string pixels = ParsePnm(colour).bytes;
    const std::string size = std::to_string(kWidth) + " " + std::to_string(kHeight);
    const struct {
        std::string name;
        std::string bytes;
        std::vector<std::string> options;
        bool asIs;
    } cases[] = {
        {"colour.ppm", colour, {}, true}, {"grey.pgm", folder.Read("pic folder/grey.pgm"), {"-dpi", "300"}, true},
        {"not UTF-8 \xff.ppm", "P6 # a scanner's note\n" + size + "\n# another\n255\n" + pixels + "trailing", {}, true},
        {"reduced.ppm", colour, {"-bsf", "2"}, false},
        {"crlf comment.ppm", "P6\n# note\r\n" + size + "\n255\n" + pixels, {}, false},
        {"plain.ppm", "P3 1 1 255\n10 20 30\n", {}, false},
        {"levels.ppm", "P6\n" + size + "\n15\n" + std::string(pixels.size(), '\x07'), {}, false},
        {"tiny.ppm", "P6 1 1 255\n\x01\x02\x03", {}, false},  // shorter than c44 reads
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.Write("pic folder/" + c.name, c.bytes);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {source, pic});
        ProgramRun run = Encode(arguments, counting);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(folder.Read("copies"), c.asIs ? "0\n" : "1\n");
        if (!c.asIs)
            continue;
        run = Encode(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string copy = folder.Write("plain name.pnm", c.bytes);
        std::vector<std::string> c44 {"/usr/bin/c44"};
        c44.insert(c44.end(), c.options.begin(), c.options.end());
        c44.insert(c44.end(), {copy, folder.str() + "c44.djvu"});
        ASSERT_EQ(RunProgram(c44).exitCode, 0);
        EXPECT_TRUE(folder.Read("pic folder/out pic.djvu") == folder.Read("c44.djvu"));
    }

    // A mask of the pic's size is c44's; one of another size is a warning.
    const std::string mask = work + "mask.pbm";
    ASSERT_EQ(RunProgram({"/usr/bin/convert", "-size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                             "xc:white", "-fill", "black", "-draw", "rectangle 0,0 40,30", "-monochrome", mask})
                  .exitCode,
        0);
    ProgramRun run = Encode({"-mask", mask, work + "colour.ppm", pic});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(RunProgram({"/usr/bin/c44", "-mask", mask, work + "colour.ppm", folder.str() + "c44.djvu"}).exitCode, 0);
    EXPECT_TRUE(folder.Read("pic folder/out pic.djvu") == folder.Read("c44.djvu"));
    run = Encode({"-mask", mask, work + "grey.pgm", pic});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::string cut = folder.Write("pic folder/cut.ppm", colour.substr(0, colour.size() - 1));
    run = Encode({cut, pic});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the image is cut short or damaged"), std::string::npos) << run.err;
}

// A little-endian TIFF whose last directory entry has a tag that libtiff does not know.
std::string WithUnknownTag(std::string tiff)
{
    // Three of the four bytes are read, enough for a directory that begins within the first 16
    // MiB.
    const std::size_t directory = std::uint8_t(tiff[4]) | std::uint8_t(tiff[5]) << 8 | std::uint8_t(tiff[6]) << 16;
    const std::size_t entries = std::uint8_t(tiff[directory]) | std::uint8_t(tiff[directory + 1]) << 8;
    // The last entry is the one to change: TIFF wants its tags in rising order, and 65000 keeps
    // its place there. Whatever that entry said before is lost, so it must be one the image can do
    // without.
    const std::size_t last = directory + 2 + 12 * (entries - 1);
    // 65000 is 0xfde8, stored with the low byte first.
    tiff[last] = char(0xe8);  // tag 65000
    tiff[last + 1] = char(0xfd);
    return tiff;
}

TEST_F(FiC44, ImagesCutShortFailWithWhatWasLost)
{
    Convert("source.ppm", {"-quality", "95"}, "colour.jpg");
    Convert("source.ppm", {"-interlace", "JPEG"}, "progressive.jpg");
    Convert("source.ppm", {"-type", "TrueColor"}, "colour.png", "PNG24");
    Convert("source.ppm", {"-type", "TrueColor", "-compress", "none"}, "colour.tif");
    Convert("grey.pgm", {"-strip", "-compress", "none"}, "grey.tif");
    folder.Write("pic folder/first.tif", DirectoryFirst(folder.Read("pic folder/grey.tif")));
    // two kinds our own TIFF reading takes, not FreeImage's; ImageMagick warns of a tag it cannot set in the first
    RunProgram({"/usr/bin/convert", work + "grey.pgm", "-depth", "32", "-define", "quantum:format=floating-point",
        "-strip", "-compress", "none", work + "float.tif"});
    ASSERT_TRUE(fs::exists(work + "float.tif"));
    folder.Write("pic folder/first-float.tif", DirectoryFirst(folder.Read("pic folder/float.tif")));
    Convert("grey.pgm",
        {"(", "-size", "202x134", "gradient:white-black", ")", "-alpha", "off", "-compose", "copy_opacity",
            "-composite", "-depth", "8", "-strip", "-compress", "none"},
        "grey-alpha.tif");
    folder.Write("pic folder/first-grey-alpha.tif", DirectoryFirst(folder.Read("pic folder/grey-alpha.tif")));
    Convert("grey.pgm", {}, "grey.gif");
    Convert("source.ppm", {"-type", "TrueColor"}, "colour.bmp", "BMP3");
    Convert("source.ppm", {"-type", "TrueColor"}, "os2.bmp", "BMP2");  // the OS/2 header of 16-bit sizes
    const std::string kLost = "the image is cut short or damaged: not all of its pixels could be read";
    const std::string kUnreadable = "the image cannot be read";
    const struct {
        std::string source;
        std::string messages[2];  // FreeImage's (or libtiff's) and ours
    } cases[] = {
        {"colour.jpg", {"FreeImage (JPEG): Premature end of JPEG file", kLost}},
        {"progressive.jpg", {"FreeImage (JPEG): Premature end of JPEG file", kLost}},
        {"colour.png", {"FreeImage (PNG): Read error", kUnreadable}},
        {"colour.tif", {"FreeImage (TIFF): Error while opening TIFF", kUnreadable}},
        {"first.tif", {"libtiff: TIFFReadEncodedStrip: Read error", kLost}},
        {"first-float.tif", {"libtiff: ", kLost}},
        {"first-grey-alpha.tif", {"libtiff: ", kLost}},
        {"grey.gif", {"FreeImage (GIF): EOF reading sub-block", kUnreadable}},
        {"colour.bmp", {"fi_c44: \"" + work + "cut colour.bmp\": ", kLost}},
        {"os2.bmp", {"fi_c44: \"" + work + "cut os2.bmp\": ", kLost}},
    };
    for (const auto& c : cases) {
        for (double part : {0.5, 0.95}) {
            const std::string label = c.source + " cut to " + std::to_string(part);
            const std::string whole = folder.Read("pic folder/" + c.source);
            const std::string cut
                = folder.Write("pic folder/cut " + c.source, whole.substr(0, std::size_t(double(whole.size()) * part)));
            const ProgramRun run = Encode({cut, pic});
            EXPECT_EQ(run.exitCode, 1) << label << "\n" << run.err;
            for (const std::string& message : c.messages)
                EXPECT_NE(run.err.find(message), std::string::npos) << label << ": " << message << "\n" << run.err;
            EXPECT_FALSE(fs::exists(pic)) << label;
        }
        ASSERT_EQ(Encode({work + c.source, pic}).exitCode, 0) << c.source << " whole";
        fs::remove(pic);
    }
}

TEST_F(FiC44, HarmlessWarningsOfAWholeImageStillConvert)
{
    Convert("source.ppm", {"-quality", "95"}, "colour.jpg");
    // The 500 extra bytes stand behind the end of the JPEG data, so all of the pixels are still
    // there.
    folder.Write("pic folder/trailing.jpg", folder.Read("pic folder/colour.jpg") + std::string(500, '\x5a'));
    Convert("grey.pgm", {"-strip", "-compress", "none"}, "grey.tif");
    folder.Write("pic folder/unknown tag.tif", WithUnknownTag(folder.Read("pic folder/grey.tif")));
    // The rearranged TIFF also has to convert when whole, which shows that DirectoryFirst builds a
    // valid file.
    folder.Write("pic folder/first.tif", DirectoryFirst(folder.Read("pic folder/grey.tif")));
    for (const char* source : {"trailing.jpg", "unknown tag.tif", "first.tif"}) {
        const ProgramRun run = Encode({work + source, pic});
        EXPECT_EQ(run.exitCode, 0) << source << "\n" << run.err;
        const Pixels decoded = Decode(pic, folder);
        // Success alone would not show that the whole picture was read, so the decoded size is
        // checked as well.
        EXPECT_EQ(std::make_pair(decoded.width, decoded.height), std::make_pair(kWidth, kHeight)) << source;
        fs::remove(pic);
    }
}

TEST_F(FiC44, FailingC44IsQuotedByItsOwnErrorLine)
{
    // c44's own error block for the same slice value: a line "*** [code] message".
    const ProgramRun c44 = RunProgram({"/usr/bin/c44", "-slice", "999999", work + "source.ppm", work + "c44.djvu"});
    ASSERT_NE(c44.exitCode, 0);
    const std::size_t block = c44.err.find("*** [");
    ASSERT_NE(block, std::string::npos) << c44.err;
    // Cuts the one line out of the block; the length is the distance from the stars to the next
    // line break.
    const std::string errorLine = c44.err.substr(block, c44.err.find('\n', block) - block);
    const std::string message = errorLine.substr(errorLine.find("] ") + 2);
    // Guards the cutting above: if c44 laid out its errors differently, the comparison below would
    // be made with the wrong text.
    ASSERT_EQ(message.find("illegal slice"), 0u) << errorLine;

    const ProgramRun run = Encode({"-slice", "999999", work + "source.ppm", pic});
    EXPECT_EQ(run.exitCode, 1);
    // The search starts at the second last character to skip the final line break. With a single
    // line nothing is found, and npos + 1 is 0, the start of the text.
    const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
    EXPECT_EQ(last, "fi_c44: c44 failed on \"" + work + "source.ppm\" (exit status 1): " + message + "\n");
    EXPECT_NE(run.err.find(errorLine), std::string::npos) << "c44's own output";
}

TEST_F(FiC44, EndedBySignalItRemovesItsTemporaryImageAndPic)
{
    // A c44 beside fi_c44 that starts its pic, says so and holds on while fi_c44 lives.
    const std::string started = folder.str() + "started";
    const std::string fiC44 = FiC44Alone("for last; do :; done\necho part > \"$last\"\ntouch " + started
        + "\nwhile kill -0 $PPID 2>/dev/null; do sleep 0.01; done\n");
    Convert("source.ppm", {}, "source.png");  // decoded: c44 reads a temporary copy

    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        fs::remove(started);
        BackgroundRun run({"/usr/bin/env", "TMPDIR=" + tmp, fiC44, work + "source.png", pic});
        ASSERT_TRUE(AwaitFile(started));
        ASSERT_FALSE(fs::is_empty(tmp));
        kill(run.pid(), signalNumber);
        run.Wait();
        EXPECT_EQ(run.endSignal(), signalNumber);
        EXPECT_FALSE(fs::exists(pic));
        EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary image stayed";
        for (const fs::directory_entry& entry : fs::directory_iterator(work))
            EXPECT_EQ(entry.path().filename().string().find(".djvu."), std::string::npos) << entry.path();
    }
}

// Python scripts (without PIL) for the files that no tool of the field writes on request. Each reads
// source.ppm (the colour test image) where it needs pixels.
const std::string kPnmReader = R"(import re, struct, sys
data = open('source.ppm', 'rb').read()
w, h = 202, 134
pixels = data[len(data) - w * h * 3:]
)";
// A 32-bit BMP with a 40-byte header whose fourth bytes are 0, as Windows' GDI writes it.
const std::string kGdiBmp = kPnmReader + R"(rows = b''
for y in reversed(range(h)):
    for x in range(w):
        r, g, b = pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]
        rows += bytes([b, g, r, 0])
header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
sys.stdout.buffer.write(b'BM' + struct.pack('<IHHI', 54 + len(rows), 0, 0, 54) + header + rows)
)";
// An RLE4 BMP of 16 stripes: runs of one index and of two alternating ones, absolute runs of odd length, a delta
// (over pixels of index 0, which is what ImageMagick leaves there too) and the end codes.
const std::string kRle4Bmp = R"(import struct, sys
w, h = 61, 37
palette = b''.join(bytes([i * 16, 255 - i * 16, (i * 80) % 256, 0]) for i in range(16))
def index(x, y):
    if 8 <= y < 10 or (y == 10 and x < 10): return 0  # skipped by the delta
    if 20 <= y < 24: return 3 if x % 2 == 0 else 12  # two-colour runs
    return (x // 7 + y // 5) % 16
data = b''
y = 0
while y < h:
    x = 0
    if y == 8:  # a delta from the start of row 8 to x 10 of row 10
        data += bytes([0, 2, 10, 2])
        y, x = 10, 10
    if y == 3:  # an absolute run of 5 pixels, padded to a whole word
        codes = [index(i, y) for i in range(5)] + [0]
        data += bytes([0, 5]) + bytes(codes[i] << 4 | codes[i + 1] for i in range(0, 6, 2)) + b'\0'
        x = 5
    if 20 <= y < 24:
        data += bytes([w, 3 << 4 | 12])
        x = w
    while x < w:
        n = 1
        while x + n < w and index(x + n, y) == index(x, y) and n < 255: n += 1
        data += bytes([n, index(x, y) << 4 | index(x, y)])
        x += n
    data += b'\0\0'
    y += 1
data += b'\0\1'
header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 2, len(data), 2835, 2835, 16, 0)
at = 14 + 40 + len(palette)
sys.stdout.buffer.write(b'BM' + struct.pack('<IHHI', at + len(data), 0, 0, at) + header + palette + data)
)";
// The GIF (argv[1]) with its global colour table moved into its image as a local one.
const std::string kLocalTableGif = R"(import sys
d = open(sys.argv[1], 'rb').read()
flags = d[10]
size = 3 * (2 << (flags & 7))
table, rest = d[13:13 + size], d[13 + size:]
i = 0
while rest[i] == 0x21:
    i += 2
    while rest[i]: i += rest[i] + 1
    i += 1
image = rest[i:i + 9] + bytes([rest[i + 9] | 0x80 | (flags & 7)])
sys.stdout.buffer.write(d[:10] + bytes([flags & 0x70]) + d[11:13] + rest[:i] + image + table + rest[i + 10:])
)";
// A GIF whose LZW data stops at a third, its blocks and trailer whole (argv[1] is the whole GIF).
const std::string kShortGif = R"(import sys
d = open(sys.argv[1], 'rb').read()
i = 13 + (3 * (2 << (d[10] & 7)) if d[10] & 0x80 else 0)
while d[i] == 0x21:
    i += 2
    while d[i]: i += d[i] + 1
    i += 1
start = i + 10 + (3 * (2 << (d[i + 9] & 7)) if d[i + 9] & 0x80 else 0)
j, data = start + 1, b''
while d[j]:
    data += d[j + 1:j + 1 + d[j]]
    j += d[j] + 1
data = data[:len(data) // 3]
out = bytearray(d[:start + 1])
for k in range(0, len(data), 255):
    out += bytes([len(data[k:k + 255])]) + data[k:k + 255]
sys.stdout.buffer.write(bytes(out) + b'\0;')
)";

// Every kind of scan, made by the field's tools: each converts to a pic within its PSNR of c44's pic of
// ImageMagick's reading (turned upright, laid over white), or fails with its message. The README's list of
// what each format may hold follows this table.
TEST_F(FiC44, EveryKindOfScanIsReadAsImageMagickReadsItOrRefusedWithItsReason)
{
    folder.Write("pic folder/gdi.py", kGdiBmp);
    folder.Write("pic folder/rle4.py", kRle4Bmp);
    folder.Write("pic folder/short-gif.py", kShortGif);
    folder.Write("pic folder/local-table.py", kLocalTableGif);
    const std::string midTones = "$C -size 202x134 gradient:navy-orange -depth 16";  // no sample at 0 or 1
    const std::string alpha
        = R"( \( -size 202x134 gradient:white-black \) -alpha off -compose copy_opacity -composite)";
    const std::string kLost = ": the image is cut short or damaged: not all of its pixels could be read";
    const struct {
        std::string file;
        std::string make;  // a shell command in the work folder; $C is ImageMagick's convert
        std::vector<std::string> options;
        double psnr;  // the least, for a conversion; 0 for a refusal
        std::string message = {};  // the refusal's, or the warning of a conversion
        int exitCode = 0;
    } rows[] = {
        {"p6-cut.ppm", "head -c 40000 source.ppm", {}, 0, kLost, 1},
        {"p6-16-cut.ppm", "pamdepth 65535 source.ppm | head -c 100000", {}, 0, kLost, 1},
        {"p5-cut.pgm", "head -c 20000 grey.pgm", {}, 0, kLost, 1},
        {"p5-16-cut.pgm", "pamdepth 65535 grey.pgm | head -c 54000", {}, 0, kLost, 1},
        {"p4-cut.pbm", "pgmtopbm -threshold grey.pgm | head -c 2000", {}, 0, kLost, 1},
        {"p6-16.ppm", "pamdepth 65535 source.ppm", {}, 45},
        {"p4.pbm", "pgmtopbm -threshold grey.pgm", {}, 45},
        {"local-table.gif", "$C source.ppm whole.gif && python3 local-table.py whole.gif", {}, 45},
        {"short-data.gif", "$C source.ppm whole.gif && python3 short-gif.py whole.gif", {}, 0, kLost, 1},
        {"gdi32.bmp", "python3 gdi.py", {}, 45},
        {"bmp-no-padding.bmp", "$C source.ppm -type TrueColor BMP3:- | head -c -1", {}, 0, kLost, 1},
        {"rle8.bmp", "$C grey.pgm -compress RLE -type Palette BMP3:-", {}, 45},
        {"rle8-cut.bmp", "$C grey.pgm -compress RLE -type Palette BMP3:- | head -c 9000", {}, 0, kLost, 1},
        {"rle4.bmp", "python3 rle4.py", {}, 45},
        {"grey-alpha8.tif", "$C grey.pgm" + alpha + " -depth 8 tif:-", {}, 45},
        {"grey-alpha16.tif", "$C grey.pgm" + alpha + " -depth 16 tif:-", {}, 45},
        {"grey-alpha-associated.tif", "$C grey.pgm" + alpha + " -depth 8 -define tiff:alpha=associated tif:-", {}, 45},
        {"rgba-associated8.tif", "$C source.ppm" + alpha + " -depth 8 -define tiff:alpha=associated tif:-", {}, 45},
        {"rgba-associated16.tif", "$C source.ppm" + alpha + " -depth 16 -define tiff:alpha=associated tif:-", {}, 45},
        {"cmyk-alpha.tif", "$C source.ppm -colorspace CMYK" + alpha + " -depth 8 tif:-", {}, 40},
        {"float.tif", "$C source.ppm -depth 32 -define quantum:format=floating-point f.tif 2>/dev/null; cat f.tif", {},
            45},
        {"half.tif", "$C source.ppm -depth 16 -define quantum:format=floating-point h.tif 2>/dev/null; cat h.tif", {},
            45},
        {"half-mid.tif", midTones + " -define quantum:format=floating-point hm.tif 2>/dev/null; cat hm.tif", {}, 45},
        {"float-mid.tif", midTones + " -depth 32 -define quantum:format=floating-point fm.tif 2>/dev/null; cat fm.tif",
            {}, 45},
        {"grey-float.tif", "$C grey.pgm -depth 32 -define quantum:format=floating-point g.tif 2>/dev/null; cat g.tif",
            {}, 45},
        {"grey-double.tif", "$C grey.pgm -depth 64 -define quantum:format=floating-point d.tif 2>/dev/null; cat d.tif",
            {}, 45},
        {"int32.tif", "$C source.ppm -depth 32 tif:-", {}, 0, "the image cannot be read", 1},
        {"float.pfm", "$C source.ppm PFM:-", {}, 0, "Only FIT_BITMAP images are supported.", 254},
        {"one.ppm", "$C -size 1x1 xc:red ppm:-", {}, 40},
        {"four.pgm", "$C -size 2x2 xc:gray40 pgm:-", {}, 40},
        {"five.pgm", "$C -size 5x1 xc:gray70 pgm:-", {}, 40},
        {"tiny-at-bsf.ppm", "$C -size 12x12 xc:blue ppm:-", {"-bsf", "12"}, 0, "", 0},
        {"plain.jpg", "cjpeg -quality 95 source.ppm", {}, 33},  // libjpeg's and ImageMagick's decoders differ
        {"exif6.jpg",
            "cjpeg -quality 95 source.ppm > exif6.jpg && exiftool -q -overwrite_original -Orientation#=6 "
            "exif6.jpg && cat exif6.jpg",
            {}, 33},
        {"exif3.jpg",
            "cjpeg -quality 95 source.ppm > exif3.jpg && exiftool -q -overwrite_original -Orientation#=3 "
            "exif3.jpg && cat exif3.jpg",
            {}, 33},
        {"tiff6.tif", "$C source.ppm -depth 8 tiff6.tif && tiffset -s 274 6 tiff6.tif && cat tiff6.tif", {}, 45},
        {"tiff8.tif", "$C source.ppm -depth 8 tiff8.tif && tiffset -s 274 8 tiff8.tif && cat tiff8.tif", {}, 45},
        {"pages.tif",
            "$C source.ppm -depth 8 a.tif && $C grey.pgm b.tif && tiffcp a.tif b.tif pages.tif && cat pages.tif", {},
            45, "warning: \"" + work + "pages.tif\": the image has 2 frames: only the first is encoded"},
        {"animated.gif", "$C source.ppm \\( grey.pgm \\) gif:-", {}, 40,
            "warning: \"" + work + "animated.gif\": the image has 2 frames: only the first is encoded"},
        {"cut.png", "$C source.ppm PNG24:- | head -c 400", {}, 0,
            "the image cannot be read: FreeImage (PNG): Read error", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string source = work + row.file;
        const std::string make = "cd \"" + work + "\" && C=/usr/bin/convert && { " + row.make + "; } > \"" + row.file
            + ".made\" && mv \"" + row.file + ".made\" \"" + row.file + "\"";
        ASSERT_EQ(RunProgram({"/bin/sh", "-c", make}).exitCode, 0) << row.make;
        std::vector<std::string> arguments = row.options;
        arguments.insert(arguments.end(), {source, pic});
        const ProgramRun run = Encode(arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        if (row.exitCode != 0) {
            EXPECT_FALSE(fs::exists(pic));
            continue;
        }
        if (row.psnr == 0) {  // the reference is not ImageMagick's reading: 12 x 12 at BSF 12
            EXPECT_NE(Dump(pic).find("DjVu 1x1,"), std::string::npos) << Dump(pic);
            fs::remove(pic);
            continue;
        }
        const std::string reference = work + "reference.ppm";
        ASSERT_EQ(RunProgram({"/usr/bin/convert", source + "[0]", "-auto-orient", "-colorspace", "sRGB", "-background",
                                 "white", "-alpha", "remove", "-alpha", "off", "-depth", "8", "ppm:" + reference})
                      .exitCode,
            0);
        // c44 reads no file under 16 bytes: a tiny pic is compared with the reading itself
        const bool tiny = fs::file_size(reference) < 16;
        ASSERT_TRUE(tiny || RunProgram({"/usr/bin/c44", reference, work + "reference.djvu"}).exitCode == 0);
        const Pixels expected
            = tiny ? ParsePnm(folder.Read("pic folder/reference.ppm")) : Decode(work + "reference.djvu", folder);
        const Pixels decoded = Decode(pic, folder);
        EXPECT_EQ(std::make_pair(decoded.width, decoded.height), std::make_pair(expected.width, expected.height));
        EXPECT_GE(Psnr(decoded, expected), row.psnr);
        fs::remove(pic);
    }
}

// A FIFO would hold the reader until something writes into it; a pic's name of 250 bytes leaves no room for
// a temporary name of 7 bytes more.
TEST_F(FiC44, ReadsOnlyRegularFilesAndWritesPicsOfTheLongestNames)
{
    const std::string fifo = work + "p002.sep.jpg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ProgramRun run = Encode({fifo, pic});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("fi_c44: \"" + fifo + "\": not a regular file"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(pic));
    fs::remove(fifo);

    const std::string name = std::string(245, 'n');
    const std::string source = folder.Write("pic folder/" + name + ".ppm", PnmFile(ColourImage()));
    const std::string longPic = work + name + ".djvu";
    run = Encode({source, longPic});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Dump(longPic).find("DjVu 202x134"), std::string::npos);
    fs::remove(longPic);
}

// Names that are not UTF-8 (c44 opens none of them) in the scan, the pic, their folder, the mask and TMPDIR: a
// right pic, and nothing left in TMPDIR or in the working folder (where c44 writes a pic it cannot place).
TEST_F(FiC44, NamesOfAnyBytesGiveTheRightPicAndLeaveNothing)
{
    const std::string odd = folder.str() + "odd \xff\xfe/";
    fs::create_directories(odd + "tmp");
    fs::create_directories(odd + "working");
    Convert("source.ppm", {}, "source.png");
    fs::copy_file(work + "source.ppm", odd + "scan \xff.ppm");
    fs::copy_file(work + "source.png", odd + "scan \xff.png");
    const std::string mask = odd + "mask \xfe.pbm";
    ASSERT_EQ(RunProgram({"/usr/bin/convert", "-size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                             "xc:white", "-fill", "black", "-draw", "rectangle 0,0 40,30", "-monochrome", mask})
                  .exitCode,
        0);
    const struct {
        std::vector<std::string> arguments;
        std::string tmpdir;
    } cases[] = {
        {{odd + "scan \xff.ppm", odd + "pic \xff.djvu"}, tmp},  // as it is
        {{odd + "scan \xff.png", odd + "pic \xff.djvu"}, tmp},  // decoded
        {{work + "source.png", pic}, odd + "tmp"},
        {{"-bsf", "2", odd + "scan \xff.ppm", pic}, odd + "tmp"},
        {{"-mask", mask, odd + "scan \xff.png", odd + "pic \xff.djvu"}, odd + "tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        std::vector<std::string> command {"/usr/bin/env", "TMPDIR=" + c.tmpdir, kFiC44};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = RunProgram(command, odd + "working");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string written = c.arguments.back();
        fs::rename(written, folder.str() + "plain.djvu");  // djvudump and ddjvu open no such name either
        EXPECT_NE(Dump(folder.str() + "plain.djvu").find(c.arguments[0] == "-bsf" ? "DjVu 101x67" : "DjVu 202x134"),
            std::string::npos);
        if (c.arguments[0] != "-bsf") {
            EXPECT_EQ(CornerKinds(Decode(folder.str() + "plain.djvu", folder), true), "rwgb");
        }
        EXPECT_TRUE(fs::is_empty(odd + "tmp"));
        EXPECT_TRUE(fs::is_empty(odd + "working"));
        for (const fs::directory_entry& entry : fs::directory_iterator(odd))
            EXPECT_EQ(entry.path().filename().string().find(".djvu."), std::string::npos) << entry.path();
    }
}

// A pic that c44 leaves empty or that is no DjVu file fails the scan, named with its bytes that are not UTF-8
// escaped, and nothing takes the older pic's place.
TEST_F(FiC44, APicThatIsNoDjVuFailsAndLeavesTheOlderPic)
{
    const std::string source = folder.Write("pic folder/scan \xff.ppm", PnmFile(ColourImage()));
    for (const std::string& c44 : {std::string(), std::string("echo fake > \"$last\"\n"),
             std::string("printf 'AT&TFORM\\000\\000\\000\\000DJVU' > \"$last\"\n")}) {
        SCOPED_TRACE(c44);
        folder.Write("pic folder/out pic.djvu", "older pic");
        const ProgramRun run = Encode({source, pic}, FiC44Alone("for last; do :; done\n" + c44), "/nonexistent");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("fi_c44: c44 wrote no DjVu file for \"" + work + "scan \\xFF.ppm\""),
            std::string::npos)
            << run.err;
        EXPECT_EQ(folder.Read("pic folder/out pic.djvu"), "older pic");
    }
}

const std::string kSampleBook = "/usr/share/doc/libdjvulibre-dev/lizard2002.djvu";

TEST(Djvudumpm, WritesDjvudumpsOutputToTheDumpFile)
{
    if (!fs::exists(kSampleBook))
        GTEST_SKIP() << kSampleBook << " is not installed";
    TempFolder folder;
    const std::string dump = folder.str() + "split folder/dump.txt";
    fs::create_directories(folder.path() / "split folder");
    const ProgramRun run = RunProgram({kDjvudumpm, kSampleBook, dump});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string expected = Dump(kSampleBook);
    // Keeps the comparison from passing with two empty texts if djvudump failed on the book.
    EXPECT_NE(expected.find("FORM:DJVM"), std::string::npos);
    EXPECT_EQ(folder.Read("split folder/dump.txt"), expected);
}

TEST(Djvudumpm, PassesDjvudumpsExitStatusOn)
{
    TempFolder folder;
    const std::string missing = folder.str() + "no such.djvu";
    // The status is asked of djvudump itself and must not be 0, or a djvudumpm that always reports
    // success would pass.
    const int djvudumpStatus = RunProgram({"/usr/bin/djvudump", missing}).exitCode;
    ASSERT_NE(djvudumpStatus, 0);
    EXPECT_EQ(RunProgram({kDjvudumpm, missing, folder.str() + "dump.txt"}).exitCode, djvudumpStatus);
    EXPECT_EQ(folder.Read("dump.txt"), "");
}

TEST(Djvudumpm, FailsWhenDjvudumpCannotStartOrTheUsageIsWrong)
{
    TempFolder folder;
    // The copy stands in a folder without a djvudump, and PATH leads nowhere, so the program has
    // none to start.
    fs::copy_file(kDjvudumpm, folder.path() / "djvudumpm");
    const std::string target = folder.Write("page.djvu", "AT&TFORM");
    ProgramRun run = RunProgram(
        {"/usr/bin/env", "PATH=/nonexistent", folder.str() + "djvudumpm", target, folder.str() + "dump.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot start \"djvudump\""), std::string::npos) << run.err;

    // The program takes exactly two arguments; the rows give none, one and three.
    for (const std::vector<std::string>& command :
        {std::vector<std::string> {kDjvudumpm}, {kDjvudumpm, target}, {kDjvudumpm, target, "a", "b"}}) {
        run = RunProgram(command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("usage: djvudumpm"), std::string::npos);
    }
}

}  // namespace
