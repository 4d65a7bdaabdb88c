#include "align/AlignScan.h"

#include "align/CoarseSearch.h"
#include "align/OpenCvImage.h"
#include "align/Strokes.h"

#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quillory::align {

namespace {

// The long side of the page at the coarse search, and at the finest refinement.
constexpr int kCoarseSide = 400;
constexpr int kFineSide = 1200;
// ECC's iterations: a few to come near on the coarser levels, more to settle on the finest.
const cv::TermCriteria kRoughStop {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 1e-3};
const cv::TermCriteria kFineStop {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 1e-4};

cv::Size Reduced(cv::Size size, double factor)
{
    return {std::max(1, int(std::ceil(size.width / factor))), std::max(1, int(std::ceil(size.height / factor)))};
}

int FactorFor(cv::Size page, int side)
{
    return std::max(1, int(std::lround(std::max(page.width, page.height) / double(side))));
}

// The page and the scan at one reduction of the page, as strokes on the same grid, and the maps from full
// size to each.
struct Level {
    cv::Mat page;
    cv::Mat scan;
    cv::Matx33d toPage;
    cv::Matx33d toScan;
};

Level MadeLevel(const cv::Mat& mask, const cv::Mat& scan, int factor, double scanPerPage)
{
    const cv::Size pageSize = Reduced(mask.size(), factor);
    const cv::Size scanSize = Reduced(scan.size(), scanPerPage * factor);
    return {Strokes(mask, pageSize), InkStrokes(scan, scanSize), ResizeMap(mask.size(), pageSize),
        ResizeMap(scan.size(), scanSize)};
}

cv::Matx33d OnLevel(const Level& level, const cv::Matx33d& scanToPage)
{
    return level.toPage * scanToPage * level.toScan.inv();
}

cv::Matx33d FromLevel(const Level& level, const cv::Matx33d& scanToPage)
{
    return level.toPage.inv() * scanToPage * level.toScan;
}

// The scale of `scanPerPage` that puts the scan's centre on the page's.
cv::Matx33d Nominal(cv::Size page, cv::Size scan, double scanPerPage)
{
    const double scale = 1 / scanPerPage;
    return {scale, 0, (page.width - 1) / 2.0 - scale * (scan.width - 1) / 2.0, 0, scale,
        (page.height - 1) / 2.0 - scale * (scan.height - 1) / 2.0, 0, 0, 1};
}

// The affine map from the scan to the page refined by ECC, which maps the page's strokes into the scan's.
cv::Matx33d Refined(const Level& level, const cv::Matx33d& scanToPage, const cv::TermCriteria& stop)
{
    cv::Mat pageToScan;
    Affine(OnLevel(level, scanToPage).inv()).convertTo(pageToScan, CV_32F);
    cv::findTransformECC(level.page, level.scan, pageToScan, cv::MOTION_AFFINE, stop, cv::noArray(), 5);
    return FromLevel(level, Homogeneous(pageToScan).inv());
}

// The similarity nearest the affine map: its turn and mean scale, with the scan's centre where the map puts it.
Similarity Nearest(const cv::Matx33d& affine, cv::Size scan)
{
    const double a = (affine(0, 0) + affine(1, 1)) / 2;
    const double b = (affine(1, 0) - affine(0, 1)) / 2;
    Similarity similarity {std::hypot(a, b), std::atan2(b, a) * 180 / std::numbers::pi, 0, 0};
    const cv::Vec3d centre {(scan.width - 1) / 2.0, (scan.height - 1) / 2.0, 1};
    const cv::Vec3d there = affine * centre;
    const Point turned = similarity.Apply({centre[0], centre[1]});
    similarity.shiftX = there[0] - turned.x;
    similarity.shiftY = there[1] - turned.y;
    return similarity;
}

Alignment Found(const Similarity& similarity, double confidence)
{
    return {similarity, Matrix(similarity), confidence};
}

}  // namespace

Alignment AlignScan(const Image& mask, const Image& scan, double scanPerPage)
{
    const cv::Mat maskGrey = Grey(mask);
    const cv::Mat scanGrey = Grey(scan);
    const int coarse = FactorFor(maskGrey.size(), kCoarseSide);
    const Level top = MadeLevel(maskGrey, scanGrey, coarse, scanPerPage);
    const CoarseMatch match
        = SearchCoarse(top.page, top.scan, OnLevel(top, Nominal(maskGrey.size(), scanGrey.size(), scanPerPage)));
    cv::Matx33d scanToPage = FromLevel(top, match.scanToPage);
    if (match.confidence >= kMinimumConfidence) {
        // No finer than the scan, whose strokes are then no sharper than the page's at any level.
        const int fine = std::max(FactorFor(maskGrey.size(), kFineSide), int(std::lround(1 / scanPerPage)));
        std::vector<int> factors;
        for (int factor = fine; factor < coarse; factor *= 2)
            factors.insert(factors.begin(), factor);
        try {
            for (const int factor : factors)
                scanToPage = Refined(MadeLevel(maskGrey, scanGrey, factor, scanPerPage), scanToPage,
                    factor == fine ? kFineStop : kRoughStop);
        } catch (const cv::Exception&) {
            return Found(Nearest(FromLevel(top, match.scanToPage), scanGrey.size()), 0);
        }
    }
    return Found(Nearest(scanToPage, scanGrey.size()), match.confidence);
}

}  // namespace quillory::align
