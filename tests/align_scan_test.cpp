#include "align/AlignScan.h"
#include "align/OpenCvImage.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace quillory::align;
using quillory::testing::RunProgram;
using quillory::testing::TempFolder;

namespace {

// A5 at 200 dpi: big enough for the search's levels, small enough for a quick test.
constexpr int kWidth = 1166;
constexpr int kHeight = 1654;
const std::string kFonts = "/usr/share/fonts/truetype/dejavu/";

void MustRun(std::vector<std::string> command)
{
    const auto run = RunProgram(command);
    ASSERT_EQ(run.exitCode, 0) << command[0] << ": " << run.err;
}

Image Read(const std::string& path)
{
    cv::Mat read = cv::imread(path, cv::IMREAD_COLOR);
    cv::cvtColor(read, read, cv::COLOR_BGR2RGB);
    return Copied(read);
}

// ImageMagick's AffineProjection from the page to the scan of `scanToPage`, whose pixel centres lie at
// half coordinates.
std::string Projection(const Similarity& scanToPage)
{
    const Similarity back = scanToPage.Inverse();
    const Point origin = back.Apply({0, 0});
    const Point x = back.Apply({1, 0});
    const Point y = back.Apply({0, 1});
    const double sx = x.x - origin.x, rx = x.y - origin.y, ry = y.x - origin.x, sy = y.y - origin.y;
    char text[256];
    std::snprintf(text, sizeof text, "%.9f,%.9f,%.9f,%.9f,%.6f,%.6f", sx, rx, ry, sy, origin.x + 0.5 - 0.5 * (sx + ry),
        origin.y + 0.5 - 0.5 * (rx + sy));
    return text;
}

// Two pages of text in DejaVu fonts beside a photo-like plasma, each with its mask as cjb2 encodes it.
class AlignScanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        for (int page = 0; page < 2; ++page)
            MakePage(page);
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static std::string File(const std::string& name) { return s_folder->str() + name; }

    static void MakePage(int page)
    {
        const std::string n = std::to_string(page);
        std::vector<std::string> text {"/usr/bin/convert", "-size",
            std::to_string(kWidth) + "x" + std::to_string(kHeight), "xc:none", "-fill", "black", "-font",
            kFonts + "DejaVuSerif.ttf", "-pointsize", "22"};
        for (int line = 0; line < 22; ++line) {
            std::string words;
            for (int word = 0; word < 9; ++word)
                words += std::string(1, char('a' + (page * 7 + line * 3 + word * 5) % 26)) + "ordinal"
                    + std::to_string(line * word + page) + " ";
            text.insert(text.end(),
                {"-annotate", "+120+" + std::to_string(page == 0 ? 760 + line * 34 : 120 + line * 34), words});
        }
        text.insert(text.end(),
            {"-font", kFonts + "DejaVuSans-Bold.ttf", "-pointsize", "56", "-annotate",
                "+150+" + std::to_string(page == 0 ? 400 : 1300), "Plate " + n + " of the book",
                File("text" + n + ".png")});
        MustRun(text);
        MustRun({"/usr/bin/convert", File("text" + n + ".png"), "-background", "white", "-flatten", "-threshold", "50%",
            File("text" + n + ".pbm")});
        MustRun({"/usr/bin/cjb2", File("text" + n + ".pbm"), File("mask" + n + ".djvu")});
        MustRun({"/usr/bin/ddjvu", "-format=pbm", File("mask" + n + ".djvu"), File("mask" + n + ".pbm")});
        MustRun({"/usr/bin/convert", "-size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "xc:white", "(",
            "-size", "900x500", "-seed", std::to_string(page + 3), "plasma:tan-sienna", ")", "-geometry",
            "+130+" + std::to_string(page == 0 ? 200 : 1100), "-composite", File("text" + n + ".png"), "-composite",
            File("clean" + n + ".png")});
    }

    // The scan of `page` under `scanToPage`, at `scanPerPage` of the page's resolution, blurred, noisy and
    // saved as JPEG of quality 85.
    static Image Scan(int page, const Similarity& scanToPage, double scanPerPage)
    {
        const std::string size = std::to_string(std::lround(kWidth * scanPerPage)) + "x"
            + std::to_string(std::lround(kHeight * scanPerPage));
        const std::string scan = File("scan.jpg");
        MustRun(
            {"/usr/bin/convert", File("clean" + std::to_string(page) + ".png"), "-virtual-pixel", "white", "-define",
                "distort:viewport=" + size + "+0+0", "-distort", "AffineProjection", Projection(scanToPage), "+repage",
                "-blur", "0x0.8", "-seed", "5", "-attenuate", "0.5", "+noise", "Gaussian", "-quality", "85", scan});
        return Read(scan);
    }

    static Image Mask(int page) { return Read(File("mask" + std::to_string(page) + ".pbm")); }

    static std::unique_ptr<TempFolder> s_folder;
};

std::unique_ptr<TempFolder> AlignScanTest::s_folder;

TEST_F(AlignScanTest, FindsTheTurnScaleAndShiftOfScansAtEachResolution)
{
    const struct Case {
        double scanPerPage;
        double scale;  // about 1 / scanPerPage
        double turnDegrees;
        double shiftX;
        double shiftY;
    } cases[] = {
        {1, 1.0, 0, 0, 0},
        {1, 1.024, -1.7, 31, -44},
        {0.5, 2 * 0.976, 1.3, -20, 35},
        {1 / 3.0, 3 * 1.012, 1.9, 28, 12},
    };
    for (const Case& c : cases) {
        // The shift moves the scan's centre off the page's.
        Similarity truth {c.scale, c.turnDegrees, 0, 0};
        const Point centre = truth.Apply({(kWidth * c.scanPerPage - 1) / 2, (kHeight * c.scanPerPage - 1) / 2});
        truth.shiftX = (kWidth - 1) / 2.0 + c.shiftX - centre.x;
        truth.shiftY = (kHeight - 1) / 2.0 + c.shiftY - centre.y;

        const Alignment found = AlignScan(Mask(0), Scan(0, truth, c.scanPerPage), c.scanPerPage);
        EXPECT_GE(found.confidence, kMinimumConfidence) << "turn " << c.turnDegrees;
        EXPECT_LT(CornerError(found.scanToPage, truth, kWidth, kHeight), 0.5) << "turn " << c.turnDegrees;
        EXPECT_NEAR(found.scanToPage.turnDegrees, c.turnDegrees, 0.02);
    }
}

TEST_F(AlignScanTest, HasNoConfidenceInScansWithoutThePagesText)
{
    const Similarity straight {1, 0.6, 10, -8};
    const Image white {kWidth, kHeight, 3, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight * 3, 255)};
    const Image tiny {3, 2, 1, std::vector<std::uint8_t>(6, 0)};
    const struct Case {
        const char* what;
        Image scan;
    } cases[] = {
        {"another page", Scan(1, straight, 1)},
        {"no text at all", white},
        {"a few pixels", tiny},
    };
    for (const Case& c : cases)
        EXPECT_LT(AlignScan(Mask(0), c.scan, 1).confidence, kMinimumConfidence) << c.what;
}

}  // namespace
