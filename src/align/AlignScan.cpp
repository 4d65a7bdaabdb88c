#include "align/AlignScan.h"

#include "align/CoarseSearch.h"
#include "align/OpenCvImage.h"
#include "align/Strokes.h"
#include "align/TileShifts.h"

#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace quillory::align {

namespace {

// The long side of the page at the coarse search, and at the finest refinement.
constexpr int kCoarseSide = 400;
constexpr int kFineSide = 1200;
// ECC's iterations: a few to come near on the coarser levels, more to settle on the finest (when the page has too
// few tiles of text to be refined by their shifts, which is six times faster); a perspective, whose keystone pulls
// at the page's corners more weakly than a shift or a turn, settles to a smaller gain.
const cv::TermCriteria kRoughStop {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 1e-3};
const cv::TermCriteria kFineStop {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 1e-4};
const cv::TermCriteria kPerspectiveStop {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 1e-5};
// A perspective is tried when a tile of the page still lies this many pixels of the finest level off the scan's
// under the affine map fitted to the tiles (at most 0.16 on the bench's flat scans, at least 0.21 with a keystone
// of 8 page pixels or more), and kept when its residual is at least this share below the similarity's.
constexpr double kApart = 0.15;
constexpr double kClearGain = 0.1;
// Correlations this near are one match: the scan stretched over the page is taken only when it matches better.
constexpr double kSameMatch = 0.01;
// A side of the scan whose ratio to the page's lies this share or more off the resolution ratio given is searched
// around its own ratio as well: the coarse search's scales reach about 4.5 % around a ratio, and a scan that lacks
// a part of the page (or holds a margin beyond it) on one side only keeps the resolution of the other.
constexpr double kOwnRatio = 0.03;
// The finest level is refined by the shifts of its tiles this many times.
constexpr int kTilePasses = 2;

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

// The level with the scan's strokes on the grid of `scanPerPage` instead.
Level WithScan(Level level, const cv::Mat& scan, int factor, double scanPerPage)
{
    const cv::Size scanSize = Reduced(scan.size(), scanPerPage * factor);
    level.scan = InkStrokes(scan, scanSize);
    level.toScan = ResizeMap(scan.size(), scanSize);
    return level;
}

Level MadeLevel(const cv::Mat& mask, const cv::Mat& scan, int factor, double scanPerPage)
{
    const cv::Size pageSize = Reduced(mask.size(), factor);
    return WithScan({Strokes(mask, pageSize), {}, ResizeMap(mask.size(), pageSize), {}}, scan, factor, scanPerPage);
}

// The ratios to search around: `scanPerPage`, then each side's own ratio that lies kOwnRatio or more off it.
std::vector<double> SearchedRatios(cv::Size page, cv::Size scan, double scanPerPage)
{
    std::vector<double> ratios {scanPerPage};
    for (const double side : {double(scan.width) / page.width, double(scan.height) / page.height}) {
        if (std::none_of(ratios.begin(), ratios.end(), [&](double r) { return std::abs(side / r - 1) < kOwnRatio; }))
            ratios.push_back(side);
    }
    return ratios;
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

// The map from the scan to the page refined by ECC (affine or perspective), which maps the page's strokes into
// the scan's.
cv::Matx33d Refined(const Level& level, const cv::Matx33d& scanToPage, const cv::TermCriteria& stop, int motion)
{
    cv::Matx33d pageToScan = OnLevel(level, scanToPage).inv();
    pageToScan *= 1 / pageToScan(2, 2);
    cv::Mat warp;
    cv::Mat(pageToScan).convertTo(warp, CV_32F);
    if (motion != cv::MOTION_HOMOGRAPHY)
        warp = warp.rowRange(0, 2).clone();
    cv::findTransformECC(level.page, level.scan, warp, motion, stop, cv::noArray(), 5);
    cv::Matx33d found = cv::Matx33d::eye();
    for (int row = 0; row < warp.rows; ++row)
        for (int column = 0; column < 3; ++column)
            found(row, column) = warp.at<float>(row, column);
    return FromLevel(level, found.inv());
}

cv::Point2d Mapped(const cv::Matx33d& map, cv::Point2d point)
{
    const cv::Vec3d there = map * cv::Vec3d {point.x, point.y, 1};
    return {there[0] / there[2], there[1] / there[2]};
}

// The similarity nearest the map about the scan's centre: the turn and mean scale of its linear part there, with
// the scan's centre where the map puts it.
Similarity Nearest(const cv::Matx33d& map, cv::Size scan)
{
    const cv::Point2d centre {(scan.width - 1) / 2.0, (scan.height - 1) / 2.0};
    const cv::Point2d there = Mapped(map, centre);
    const cv::Point2d across = Mapped(map, centre + cv::Point2d {1, 0}) - there;
    const cv::Point2d down = Mapped(map, centre + cv::Point2d {0, 1}) - there;
    const double a = (across.x + down.y) / 2;
    const double b = (across.y - down.x) / 2;
    Similarity similarity {std::hypot(a, b), std::atan2(b, a) * 180 / std::numbers::pi, 0, 0};
    const Point turned = similarity.Apply({centre.x, centre.y});
    similarity.shiftX = there.x - turned.x;
    similarity.shiftY = there.y - turned.y;
    return similarity;
}

// The scan's strokes moved onto the page's by the map, on the level.
cv::Mat Moved(const Level& level, const cv::Matx33d& scanToPage)
{
    cv::Mat moved;
    cv::warpPerspective(level.scan, moved, cv::Mat(OnLevel(level, scanToPage)), level.page.size(), cv::INTER_LINEAR,
        cv::BORDER_CONSTANT, 0);
    return moved;
}

// How well the scan's strokes moved by the map match the page's: their correlation on the level, -1 to 1.
double Match(const Level& level, const cv::Matx33d& scanToPage)
{
    return cv::computeECC(level.page, Moved(level, scanToPage));
}

// The map corrected by the shifts of the page's tiles under it, on the level: the affine map that best takes each
// tile's place in the moved scan to its place on the page (least squares), and the largest distance it leaves
// between them; nothing with fewer than 4 tiles of text.
struct TileFit {
    cv::Matx33d scanToPage;
    double largestResidual = 0;
};

std::optional<TileFit> FittedToTiles(const Level& level, const cv::Matx33d& scanToPage)
{
    const std::vector<TileShift> shifts = TileShifts(level.page, Moved(level, scanToPage));
    if (shifts.size() < 4)
        return std::nullopt;
    cv::Mat from(int(shifts.size()), 3, CV_64F);
    cv::Mat to(int(shifts.size()), 2, CV_64F);
    for (int i = 0; i < from.rows; ++i) {
        const TileShift& tile = shifts[std::size_t(i)];
        from.at<double>(i, 0) = tile.centre.x + tile.shift.x;
        from.at<double>(i, 1) = tile.centre.y + tile.shift.y;
        from.at<double>(i, 2) = 1;
        to.at<double>(i, 0) = tile.centre.x;
        to.at<double>(i, 1) = tile.centre.y;
    }
    cv::Mat affine;
    if (!cv::solve(from, to, affine, cv::DECOMP_SVD))
        return std::nullopt;
    const cv::Mat residuals = from * affine - to;
    double largest = 0;
    for (int i = 0; i < residuals.rows; ++i)
        largest = std::max(largest, std::hypot(residuals.at<double>(i, 0), residuals.at<double>(i, 1)));
    const cv::Matx33d correction {affine.at<double>(0, 0), affine.at<double>(1, 0), affine.at<double>(2, 0),
        affine.at<double>(0, 1), affine.at<double>(1, 1), affine.at<double>(2, 1), 0, 0, 1};
    return TileFit {FromLevel(level, correction * OnLevel(level, scanToPage)), largest};
}

Alignment Found(const Similarity& similarity, double confidence)
{
    return {similarity, Matrix(similarity), confidence};
}

// The placement of the scan from the affine map found on the finest level: its nearest similarity; or, when parts
// of the page still lie `apart` under it (in that level's pixels), the perspective ECC then finds if that lowers
// the residual (1 less the correlation) clearly; or the scan as it is placed unaligned when that matches better
// than either, judged on the coarsest level (a placement worse than none is off by far more than its pixels).
Alignment Placed(const Level& finest, const Level& top, const cv::Matx33d& affine, double apart, cv::Size page,
    cv::Size scan, double confidence)
{
    Alignment alignment = Found(Nearest(affine, scan), confidence);
    if (apart > kApart) {
        const cv::Matx33d perspective = Refined(finest, affine, kPerspectiveStop, cv::MOTION_HOMOGRAPHY);
        if (1 - Match(finest, perspective) < (1 - kClearGain) * (1 - Match(finest, alignment.map))) {
            alignment.map = perspective;
            alignment.perspective = true;
        }
    }
    const cv::Matx33d unaligned = ResizeMap(scan, page);  // the scan stretched over the page, as placed unaligned
    if (Match(top, unaligned) > Match(top, alignment.map) + kSameMatch)
        return {Nearest(unaligned, scan), unaligned, confidence, false, true};
    return alignment;
}

// The coarsest level and the most confident search on it among the ratios searched, whose confidence is the
// alignment's, with the ratio it was found around.
struct TopSearch {
    int factor = 1;
    Level top;
    CoarseMatch match;
    double scanPerPage = 1;
};

TopSearch SearchedTop(const cv::Mat& maskGrey, const cv::Mat& scanGrey, double givenRatio)
{
    const int coarse = FactorFor(maskGrey.size(), kCoarseSide);
    const std::vector<double> ratios = SearchedRatios(maskGrey.size(), scanGrey.size(), givenRatio);
    const auto search = [&](const Level& level, double ratio) {
        return SearchCoarse(level.page, level.scan, OnLevel(level, Nominal(maskGrey.size(), scanGrey.size(), ratio)));
    };
    TopSearch best {coarse, MadeLevel(maskGrey, scanGrey, coarse, ratios.front()), {}, ratios.front()};
    best.match = search(best.top, ratios.front());
    for (std::size_t i = 1; i < ratios.size(); ++i) {
        Level level = WithScan(best.top, scanGrey, coarse, ratios[i]);
        const CoarseMatch found = search(level, ratios[i]);
        if (found.confidence > best.match.confidence)
            best = {coarse, std::move(level), found, ratios[i]};
    }
    return best;
}

}  // namespace

double AlignmentConfidence(const Image& mask, const Image& scan, double givenRatio)
{
    return SearchedTop(Grey(mask), Grey(scan), givenRatio).match.confidence;
}

Alignment AlignScan(const Image& mask, const Image& scan, double givenRatio)
{
    const cv::Mat maskGrey = Grey(mask);
    const cv::Mat scanGrey = Grey(scan);
    const auto [coarse, top, match, scanPerPage] = SearchedTop(maskGrey, scanGrey, givenRatio);
    const cv::Matx33d coarseMap = FromLevel(top, match.scanToPage);
    if (match.confidence < kMinimumConfidence)
        return Found(Nearest(coarseMap, scanGrey.size()), match.confidence);
    // No finer than the scan, whose strokes are then no sharper than the page's at any level.
    const int fine = std::max(FactorFor(maskGrey.size(), kFineSide), int(std::lround(1 / scanPerPage)));
    std::vector<int> factors;
    for (int factor = fine * 2; factor < coarse; factor *= 2)
        factors.insert(factors.begin(), factor);
    try {
        cv::Matx33d scanToPage = coarseMap;
        for (const int factor : factors)
            scanToPage = Refined(
                MadeLevel(maskGrey, scanGrey, factor, scanPerPage), scanToPage, kRoughStop, cv::MOTION_AFFINE);
        const Level finest = MadeLevel(maskGrey, scanGrey, fine, scanPerPage);
        double apart = 0;
        for (int pass = 0; pass < kTilePasses; ++pass) {
            const std::optional<TileFit> fit = FittedToTiles(finest, scanToPage);
            if (!fit) {
                scanToPage = Refined(finest, scanToPage, kFineStop, cv::MOTION_AFFINE);
                apart = LargestShift(TileShifts(finest.page, Moved(finest, scanToPage)));
                break;
            }
            scanToPage = fit->scanToPage;
            apart = fit->largestResidual;
        }
        return Placed(finest, top, scanToPage, apart, maskGrey.size(), scanGrey.size(), match.confidence);
    } catch (const cv::Exception&) {
        return Found(Nearest(coarseMap, scanGrey.size()), 0);
    }
}

}  // namespace quillory::align
