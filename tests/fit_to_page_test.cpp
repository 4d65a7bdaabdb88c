/*
 * Checks how an illustration is fitted to the page it will cover. The image's size is read and its
 * shape compared with the page's; if they agree, the target size is the page divided by a whole
 * factor, which is either the given BSF or the nearest ratio of the widths. The encode request
 * then carries that size in place of the BSF. A differing shape gives a message, and an image
 * whose size cannot be read leaves the request as it was.
 */
#include "convert/FitToPage.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace quillory;
using quillory::testing::RunProgram;
using quillory::testing::TempFolder;

namespace {

// Both sides divide evenly by 2 and by 3. By 12 the width gives 212.5, which makes the rounding
// visible.
const PageSize kPage {2550, 3300};

// A binary PPM of that size, grey.
std::string Ppm(int width, int height)
{
    // The binary format has a text header with the size and the largest sample value, followed by
    // exactly three bytes per pixel. Equal samples of 128 make the grey.
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n"
        + std::string(std::size_t(width) * std::size_t(height) * 3, char(128));
}

TEST(NearestFactor, IsTheWholeRatioOfTheWidthsFrom1To12)
{
    // The ratio is rounded to the nearest whole number and then kept within 1 to 12: 2550 / 860 is
    // 2.97 and gives 3, 2550 / 5100 is 0.5 and gives 1, and 25.5 is cut to 12. An image width of 0
    // gives 1 and must not reach the division.
    const struct {
        int pageWidth;
        int imageWidth;
        int factor;
    } cases[] = {
        {2550, 2550, 1},
        {2550, 2576, 1},  // a little larger
        {2550, 5100, 1},  // twice the resolution
        {2550, 1275, 2},
        {2550, 860, 3},
        {2550, 850, 3},
        {2550, 700, 4},  // 3.64
        {2550, 213, 12},
        {2550, 100, 12},  // 25.5
        {2550, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestFactor(c.pageWidth, c.imageWidth), c.factor) << c.pageWidth << " / " << c.imageWidth;
}

TEST(ShapesAgree, WithinTwoPercentOfThePagesWidthByHeight)
{
    // The ratio of width to height is compared, not the size, so 850 x 1100 and 5100 x 6600 both
    // agree with the page. The pairs around 2 % fix the limit on both sides. A zero on either side
    // never agrees, which also keeps it out of a division.
    const struct {
        ImageSize image;
        PageSize page;
        bool agree;
    } cases[] = {
        {{2550, 3300}, kPage, true},
        {{2576, 3333}, kPage, true},
        {{850, 1100}, kPage, true},
        {{5100, 6600}, kPage, true},
        {{2550, 3240}, kPage, true},  // 1.85 % wider
        {{2550, 3234}, kPage, false},  // 2.04 % wider
        {{2550, 3366}, kPage, true},  // 1.96 % narrower
        {{2550, 3372}, kPage, false},  // 2.14 % narrower
        {{3300, 2550}, kPage, false},  // turned
        {{1000, 1000}, kPage, false},
        {{0, 3300}, kPage, false},
        {{2550, 3300}, {0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShapesAgree(c.image, c.page), c.agree) << c.image.width << " x " << c.image.height;
}

TEST(FitToPage, ThePicIsThePageReducedByTheBsfOrTheNearestFactor)
{
    // For 860 x 1112 without a BSF, 2550 / 860 rounds to 3 and gives 850 x 1100, while a BSF of 2
    // gives 1275 x 1650. The values 1 and 13 lie outside the usable range and count as none. The
    // square image is refused even with a valid BSF, so the shape is decided first.
    const struct {
        ImageSize image;
        int bsf;
        int width;  // 0: refused
        int height;
    } cases[] = {
        {{2576, 3333}, 0, 2550, 3300},
        {{2729, 3531}, 0, 2550, 3300},  // 7 % larger
        {{5100, 6600}, 0, 2550, 3300},  // 600 dpi for a 300 dpi page
        {{860, 1112}, 0, 850, 1100},
        {{2550, 3300}, 3, 850, 1100},
        {{2576, 3333}, 12, 213, 275},
        {{860, 1112}, 2, 1275, 1650},  // the BSF decides, not the image's size
        {{860, 1112}, 1, 850, 1100},  // 1 is no BSF
        {{860, 1112}, 13, 850, 1100},
        {{2550, 2550}, 0, 0, 0},
        {{2550, 2550}, 3, 0, 0},
    };
    for (const auto& c : cases) {
        const PageFit fit = FitToPage(c.image, kPage, c.bsf);
        const std::string label
            = std::to_string(c.image.width) + " x " + std::to_string(c.image.height) + " bsf " + std::to_string(c.bsf);
        ASSERT_EQ(fit.picSize.has_value(), c.width != 0) << label;
        // A refused fit holds no size, so the size may be read only inside this condition.
        if (fit.picSize) {
            EXPECT_EQ(fit.picSize->width, c.width) << label;
            EXPECT_EQ(fit.picSize->height, c.height) << label;
        }
    }
}

TEST(ShapeMessage, NamesTheFileItsSizeThePageAndItsSizeInTheLanguageInUse)
{
    // A table without a language file path gives the built-in English texts.
    LanguageTable english;
    EXPECT_EQ(ShapeMessage(english, "/scans/p12.sep.tif", {2600, 3000}, 12, kPage),
        "The shape of the illustration \"/scans/p12.sep.tif\" (2600 x 3000) differs from the shape of its page 12 "
        "(2550 x 3300)\nby more than 2 %: it is not stretched to fit the page.");

    LanguageTable russian;
    // The macro and the path are neighbouring string literals that the compiler joins, so the
    // macro's value has to end with a separator.
    russian.languageFilePath = QUILLORY_SOURCE_DIR "data/languages/russian.ini";
    EXPECT_EQ(ShapeMessage(russian, "/s/p1.png", {10, 10}, 1, {10, 20}),
        "Пропорции иллюстрации \"/s/p1.png\" (10 x 10) отличаются от пропорций её страницы 1 (10 x 20)\n"
        "более чем на 2 %: она не растягивается по странице.");
}

class FitRequestTest : public ::testing::Test {
protected:
    EncodeRequest Request(const std::string& image, const std::string& bsf = {}) const
    {
        // Slice and resolution get recognisable values, so that the tests can tell when fitting
        // touches more than the size and the BSF.
        return {folder.str() + image, bsf, "70+16", "300", folder.str() + "pic.djvu", {}, {}};
    }

    TempFolder folder;
    LanguageTable english;
    // Page numbers count from 1: "1" is the first element, "2" the page without a size, "3" the
    // half-size page, and "4" lies past the end.
    const std::vector<PageSize> pages {{2550, 3300}, {0, 0}, {1275, 1650}};
};

TEST_F(FitRequestTest, AnEntryWhosePageExistsIsResampledToItsPicSize)
{
    folder.Write("large.ppm", Ppm(1288, 1667));
    const struct {
        // The number arrives as text, and "03" means page 3. Its 1275 x 1650 divided by 12 is
        // 106.25 x 137.5 and becomes 107 x 138, so fractions are rounded up and not to the
        // nearest.
        std::string numberText;
        std::string bsf;
        std::string size;  // empty: the request stays as it was
    } cases[] = {
        {"1", "", "1275x1650"},  // half the width of page 1
        {"3", "", "1275x1650"},
        {"3", "2", "638x825"},
        {"03", "12", "107x138"},
        {"2", "3", ""},  // a page without a size
        {"4", "3", ""},  // no such page
        {"0", "", ""},
        {"-1", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + c.numberText + " bsf " + c.bsf);
        EncodeRequest request = Request("large.ppm", c.bsf);
        EXPECT_EQ(FitRequestToPage(request, pages, c.numberText, english), "");
        EXPECT_EQ(request.size, c.size);
        // Once a size is set, the BSF is emptied, because the reduction is already contained in
        // the size. A request that is not fitted keeps its BSF.
        EXPECT_EQ(request.bsf, c.size.empty() ? c.bsf : "");
        EXPECT_EQ(request.slice, "70+16");
        EXPECT_EQ(request.dpi, "300");
    }
}

TEST_F(FitRequestTest, AnImageOfAnotherShapeIsRefusedAndAnUnreadableOneLeftToTheEncoder)
{
    folder.Write("square.ppm", Ppm(1000, 1000));
    // The BSF is given so that the test can see it survive: a refusal returns the message and
    // changes nothing in the request.
    EncodeRequest request = Request("square.ppm", "3");
    EXPECT_EQ(FitRequestToPage(request, pages, "1", english),
        ShapeMessage(english, folder.str() + "square.ppm", {1000, 1000}, 1, pages[0]));
    EXPECT_EQ(request.bsf, "3");
    EXPECT_EQ(request.size, "");

    folder.Write("broken.ppm", "not an image");
    // An empty result here does not mean that the image was fitted. The unchanged BSF and the
    // empty size tell the two outcomes apart.
    for (const std::string name : {"broken.ppm", "missing.ppm"}) {
        request = Request(name, "3");
        EXPECT_EQ(FitRequestToPage(request, pages, "1", english), "") << name;
        EXPECT_EQ(request.bsf, "3") << name;
        EXPECT_EQ(request.size, "") << name;
    }
}

TEST(ReadImageSize, ReadsWhatTheEncoderReadsIncludingBmpsFreeImageRefuses)
{
    TempFolder folder;
    const struct {
        std::string file;  // ImageMagick's format before a colon when the extension does not tell it
        std::vector<std::string> make;
    } cases[] = {
        {"a.ppm", {"-depth", "8"}},
        {"a.png", {}},
        {"PNG48:b.png", {}},
        {"a.tif", {"-depth", "16"}},
        {"a.jpg", {"-colorspace", "CMYK"}},
        {"a.gif", {}},
        {"a.bmp", {"-type", "TrueColor"}},  // V5 header
        {"BMP3:b.bmp", {"-type", "TrueColor"}},
    };
    for (const auto& c : cases) {
        // "PNG48:b.png" is split at the colon. The file is called b.png, and the prefix goes in
        // front of the whole path in the command, where ImageMagick expects it.
        const std::size_t colon = c.file.find(':');
        const std::string name = colon == std::string::npos ? c.file : c.file.substr(colon + 1);
        // Width and height differ, so a reader that swaps them would fail.
        std::vector<std::string> command {"/usr/bin/convert", "-size", "123x45", "gradient:red-blue"};
        command.insert(command.end(), c.make.begin(), c.make.end());
        command.push_back((colon == std::string::npos ? "" : c.file.substr(0, colon + 1)) + folder.str() + name);
        // This stops the test when the image could not be made, so that a failing tool is not
        // taken for a failing reader.
        ASSERT_EQ(RunProgram(command).exitCode, 0) << c.file;

        const std::optional<ImageSize> size = ReadImageSize(folder.str() + name);
        ASSERT_TRUE(size) << c.file;
        EXPECT_EQ(size->width, 123) << c.file;
        EXPECT_EQ(size->height, 45) << c.file;
    }
    // The extension alone does not count: text in a .tif file gives no size, just as a missing
    // file does.
    EXPECT_FALSE(ReadImageSize(folder.Write("notes.tif", "not an image")));
    EXPECT_FALSE(ReadImageSize(folder.str() + "missing.png"));
}

}  // namespace
