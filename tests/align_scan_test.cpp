#include "align/AlignScan.h"
#include "align/OpenCvImage.h"

#include "support/ScannedPages.h"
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
using quillory::testing::ScannedPages;
using quillory::testing::TempFolder;

namespace {

constexpr int kWidth = ScannedPages::kWidth;
constexpr int kHeight = ScannedPages::kHeight;
constexpr int kLightPage = 2;  // page 0's text, light over a dark picture

// IMREAD_COLOR gives three channels even for a grey file, in OpenCV's blue-green-red order, hence
// the swap to RGB. An unreadable file gives an empty matrix, on which cvtColor throws.
Image Read(const std::string& path)
{
    cv::Mat read = cv::imread(path, cv::IMREAD_COLOR);
    cv::cvtColor(read, read, cv::COLOR_BGR2RGB);
    return Copied(read);
}

// The two pages, made once for all the tests.
class AlignScanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        s_pages = std::make_unique<ScannedPages>(*s_folder);
        for (int page = 0; page < 2; ++page)
            s_pages->MakePage(page);
        s_pages->MakeLightPage(kLightPage);
    }
    static void TearDownTestSuite()
    {
        s_pages.reset();
        s_folder.reset();
    }

    // Each call overwrites the same scan.jpg, so the image is read back before another scan can be
    // made.
    static Image Scan(int page, const Similarity& scanToPage, double scanPerPage)
    {
        s_pages->Scan(page, scanToPage, scanPerPage, "scan.jpg");
        return Read(s_pages->File("scan.jpg"));
    }

    static Image Mask(int page) { return Read(s_pages->Mask(page)); }

    static std::unique_ptr<TempFolder> s_folder;
    static std::unique_ptr<ScannedPages> s_pages;
};

std::unique_ptr<TempFolder> AlignScanTest::s_folder;
std::unique_ptr<ScannedPages> AlignScanTest::s_pages;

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
        const Similarity truth = ScannedPages::Transform(c.scanPerPage, c.scale, c.turnDegrees, c.shiftX, c.shiftY);

        const Alignment found = AlignScan(Mask(0), Scan(0, truth, c.scanPerPage), c.scanPerPage);
        EXPECT_GE(found.confidence, kMinimumConfidence) << "turn " << c.turnDegrees;
        EXPECT_LT(CornerError(found.scanToPage, truth, kWidth, kHeight), 0.5) << "turn " << c.turnDegrees;
        EXPECT_NEAR(found.scanToPage.turnDegrees, c.turnDegrees, 0.02);
        EXPECT_FALSE(found.perspective) << "turn " << c.turnDegrees;
        EXPECT_FALSE(found.unaligned) << "turn " << c.turnDegrees;
    }
}

TEST_F(AlignScanTest, FitsAPerspectiveToAScanWithAKeystone)
{
    // A book that does not lie flat: the top of the page nearer the lens, its edge 14 and 10 page pixels wider
    // on either side, the whole shifted and scanned at half the page's resolution.
    const double r = 0.5;
    const std::vector<Point> corners {{(0 - 14 + 12) * r, (0 + 9) * r}, {(kWidth - 1 + 10 + 12) * r, (0 + 9) * r},
        {(0 + 12) * r, (kHeight - 1 + 9) * r}, {(kWidth - 1 + 12) * r, (kHeight - 1 + 9) * r}};
    s_pages->ScanInPerspective(0, corners, r, "keystone.jpg");

    const Alignment found = AlignScan(Mask(0), Read(s_pages->File("keystone.jpg")), r);
    ASSERT_GE(found.confidence, kMinimumConfidence);
    EXPECT_TRUE(found.perspective);
    const Point pageCorners[] = {{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Vec3d there = found.map * cv::Vec3d {corners[i].x, corners[i].y, 1};
        EXPECT_NEAR(there[0] / there[2], pageCorners[i].x, 1) << "corner " << i;
        EXPECT_NEAR(there[1] / there[2], pageCorners[i].y, 1) << "corner " << i;
    }
}

TEST_F(AlignScanTest, AlignsLightTextOverADarkPicture)
{
    const struct Case {
        double scanPerPage;
        double turnDegrees;
        double shiftX;
        double shiftY;
    } cases[] = {{0.5, 0, 20, 30}, {1, -1.2, -26, 14}};
    for (const Case& c : cases) {
        const Similarity truth
            = ScannedPages::Transform(c.scanPerPage, 1 / c.scanPerPage, c.turnDegrees, c.shiftX, c.shiftY);

        const Alignment found = AlignScan(Mask(0), Scan(kLightPage, truth, c.scanPerPage), c.scanPerPage);
        EXPECT_GE(found.confidence, kMinimumConfidence) << "turn " << c.turnDegrees;
        EXPECT_LT(CornerError(found.scanToPage, truth, kWidth, kHeight), 0.5) << "turn " << c.turnDegrees;
    }
}

// Where each of the page's points `corners` lies in a scan of the page's part from (0, 0) resized by `sx` and
// `sy` (page pixels a scan pixel; ImageMagick's pixel centres at half coordinates), mapped back onto the page by
// `found`: within a page pixel of the point.
void ExpectResizedCornersPlaced(const Alignment& found, double sx, double sy, const std::vector<Point>& corners)
{
    for (const Point& corner : corners) {
        const cv::Vec3d there = found.map * cv::Vec3d {(corner.x + 0.5) / sx - 0.5, (corner.y + 0.5) / sy - 0.5, 1};
        EXPECT_NEAR(there[0] / there[2], corner.x, 1) << "corner " << corner.x << ", " << corner.y;
        EXPECT_NEAR(there[1] / there[2], corner.y, 1) << "corner " << corner.x << ", " << corner.y;
    }
}

// The resolution ratio as Convert estimates it: the mean of the scan's sides over the page's.
double MeanRatio(const Image& scan)
{
    return (double(scan.width) / kWidth + double(scan.height) / kHeight) / 2;
}

// A scan of the whole page from a scanner that samples 2 % finer across than along its feed: no similarity fits it
// (the nearest leaves the corners 12 page pixels off), and it is placed stretched over the page, as it lies.
TEST_F(AlignScanTest, PlacesAScanStretchedWhenThatMatchesBetterThanTheAlignmentFound)
{
    const int width = int(std::lround(kWidth * 1.02));
    const int height = kHeight;
    s_pages->ScanResized(0, "", width, height, "stretched.jpg");
    const Image scan = Read(s_pages->File("stretched.jpg"));

    const Alignment found = AlignScan(Mask(0), scan, MeanRatio(scan));
    EXPECT_GE(found.confidence, kMinimumConfidence);
    EXPECT_TRUE(found.unaligned);
    EXPECT_FALSE(found.perspective);
    ExpectResizedCornersPlaced(found, double(kWidth) / width, double(kHeight) / height,
        {{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}});
}

// Scans that lack a part of the page's width on the right: the mean of their sides' ratios, as Convert gives it,
// is 5 to 8 % off the scan's resolution (a crop of 16 % was refused at confidence 1.3-3.1 around it alone); the
// height's ratio is the scan's.
TEST_F(AlignScanTest, AlignsAScanCroppedOnOneSide)
{
    for (const double kept : {0.9, 0.84}) {
        const int cropped = int(std::lround(kWidth * kept));
        s_pages->ScanResized(0, std::to_string(cropped) + "x" + std::to_string(kHeight) + "+0+0", cropped / 2,
            kHeight / 2, "cropped.jpg");
        const Image scan = Read(s_pages->File("cropped.jpg"));

        const Alignment found = AlignScan(Mask(0), scan, MeanRatio(scan));
        EXPECT_GE(found.confidence, kMinimumConfidence) << kept;
        EXPECT_FALSE(found.unaligned) << kept;
        ExpectResizedCornersPlaced(found, double(cropped) / (cropped / 2), 2,
            {{0, 0}, {cropped - 1.0, 0}, {0, kHeight - 1}, {cropped - 1.0, kHeight - 1}});
    }
}

TEST_F(AlignScanTest, HasNoConfidenceInScansWithoutThePagesText)
{
    const Similarity straight {1, 0.6, 10, -8};
    // The pixel buffer holds width times height times channels bytes. The cast comes first so that
    // the whole product is computed as size_t.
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
