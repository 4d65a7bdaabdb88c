#include "align/CoarseFit.h"

#include "align/OpenCvImage.h"
#include "align/Strokes.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace quillory::align {

namespace {

// The grid's long side: line by line a page's text still shows its lengths, gaps and paragraphs.
constexpr int kMatchSide = 160;
// The masks are drawn this many times finer than the grid, at least.
constexpr int kDrawnOverGrid = 4;
// The turns and scales tried: within the alignment's 2 degrees and 3 %, no guess more than half a step from any.
constexpr double kTurns[] {-2, -1, 0, 1, 2};
constexpr double kScales[] {0.97, 1, 1.03};
constexpr double kShiftRange = 0.15;  // of the grid's side, as the alignment allows

cv::Size Padded(cv::Size grid)
{
    return {cv::getOptimalDFTSize(grid.width), cv::getOptimalDFTSize(grid.height)};
}

// The windowed strokes' spectrum with each frequency's magnitude made 1: the product of two is their
// phase correlation's spectrum. Empty for strokes without any.
cv::Mat Whitened(const cv::Mat& strokes)
{
    double darkest = 0;
    cv::minMaxLoc(strokes, nullptr, &darkest);
    if (darkest <= 0.05)
        return {};
    cv::Mat window;
    cv::createHanningWindow(window, strokes.size(), CV_32F);
    cv::Mat framed(Padded(strokes.size()), CV_32F, cv::Scalar(0));  // as Spectrum does
    cv::Mat inside = framed(cv::Rect({0, 0}, strokes.size()));
    cv::multiply(strokes, window, inside);
    cv::Mat spectrum;
    cv::dft(framed, spectrum, cv::DFT_COMPLEX_OUTPUT);
    for (int y = 0; y < spectrum.rows; ++y) {
        auto* row = spectrum.ptr<cv::Vec2f>(y);
        for (int x = 0; x < spectrum.cols; ++x) {
            const float length = std::hypot(row[x][0], row[x][1]) + 1e-9f;
            row[x] /= length;
        }
    }
    return spectrum;
}

// The highest value of the correlation surface within the shift range about no shift (wrapped around).
double Highest(const cv::Mat& surface, cv::Size grid)
{
    const int rangeX = int(kShiftRange * grid.width);
    const int rangeY = int(kShiftRange * grid.height);
    double best = 0;
    for (int y = 0; y < surface.rows; ++y) {
        const int dy = y < (surface.rows + 1) / 2 ? y : y - surface.rows;
        if (std::abs(dy) > rangeY)
            continue;
        const float* row = surface.ptr<float>(y);
        for (int x = 0; x < surface.cols; ++x) {
            const int dx = x < (surface.cols + 1) / 2 ? x : x - surface.cols;
            if (std::abs(dx) <= rangeX)
                best = std::max(best, double(row[x]));
        }
    }
    return best;
}

}  // namespace

cv::Size MatchGrid(cv::Size page)
{
    const double factor = double(std::max(page.width, page.height)) / kMatchSide;
    return {std::max(1, int(std::lround(page.width / factor))), std::max(1, int(std::lround(page.height / factor)))};
}

int MatchMaskFactor(cv::Size page)
{
    return std::clamp(std::max(page.width, page.height) / (kDrawnOverGrid * kMatchSide), 1, 12);
}

CoarsePage MadeCoarsePage(const cv::Mat& mask, cv::Size grid)
{
    return {Whitened(Strokes(mask, grid))};
}

CoarseScan MadeCoarseScan(const cv::Mat& scan, cv::Size page, cv::Size grid, double scanPerPage)
{
    // The scan reduced as the page is, its strokes on a grid of their own.
    const double scale = double(grid.width) / page.width / scanPerPage;
    const cv::Size reduced {
        std::max(1, int(std::lround(scan.cols * scale))), std::max(1, int(std::lround(scan.rows * scale)))};
    const cv::Mat strokes = InkStrokes(scan, reduced);
    const cv::Point2f from {float(reduced.width - 1) / 2, float(reduced.height - 1) / 2};
    const cv::Point2f to {float(grid.width - 1) / 2, float(grid.height - 1) / 2};
    CoarseScan coarse;
    for (const double turn : kTurns) {
        for (const double factor : kScales) {
            cv::Mat map = cv::getRotationMatrix2D(from, -turn, factor);
            map.at<double>(0, 2) += to.x - from.x;
            map.at<double>(1, 2) += to.y - from.y;
            cv::Mat placed;
            cv::warpAffine(strokes, placed, map, grid, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
            cv::Mat spectrum = Whitened(placed);
            if (!spectrum.empty())
                coarse.spectra.push_back(std::move(spectrum));
        }
    }
    return coarse;
}

double CoarseFit(const CoarsePage& page, const CoarseScan& scan)
{
    if (page.spectrum.empty())
        return 0;
    double best = 0;
    cv::Mat cross;
    cv::Mat surface;
    for (const cv::Mat& spectrum : scan.spectra) {
        cv::mulSpectrums(page.spectrum, spectrum, cross, 0, true);
        cv::idft(cross, surface, cv::DFT_REAL_OUTPUT | cv::DFT_SCALE);
        best = std::max(best, Highest(surface, page.spectrum.size()));
    }
    return best;
}

}  // namespace quillory::align
