#include "align/CoarseSearch.h"

#include "align/OpenCvImage.h"
#include "align/PhaseCorrelation.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace quillory::align {

namespace {

constexpr double kTurnStep = 0.5;  // degrees
constexpr int kTurnSteps = 4;  // each way
constexpr double kScaleStep = 0.03;
constexpr int kScaleSteps = 1;
constexpr double kShiftRange = 0.15;  // of the page's side
constexpr int kPeakWidth = 4;  // pixels about a peak that belong to it

struct Peak {
    cv::Point shift;
    double height = -1;
};

// The surface wraps around, so its upper indices stand for negative shifts: of 400, index 199
// stays 199 and 200 becomes -200.
int Wrapped(int index, int size)
{
    return index < (size + 1) / 2 ? index : index - size;
}

// The highest point of the surface within `range` of no shift, and not within kPeakWidth of `away`.
Peak Highest(const cv::Mat& surface, cv::Point range, std::optional<cv::Point> away)
{
    Peak best;
    for (int y = 0; y < surface.rows; ++y) {
        const int dy = Wrapped(y, surface.rows);
        if (std::abs(dy) > range.y)
            continue;
        const float* row = surface.ptr<float>(y);
        for (int x = 0; x < surface.cols; ++x) {
            const int dx = Wrapped(x, surface.cols);
            if (std::abs(dx) > range.x || row[x] <= best.height)
                continue;
            // Leaves out the square around the first peak, whose own slope would otherwise pass
            // for the best rival.
            if (away && std::abs(dx - away->x) <= kPeakWidth && std::abs(dy - away->y) <= kPeakWidth)
                continue;
            best = {{dx, dy}, row[x]};
        }
    }
    return best;
}

// The similarity of `turnDegrees` and `scale` about the scan's centre, after `nominal`.
cv::Matx33d Varied(const cv::Matx33d& nominal, cv::Point2d centre, double turnDegrees, double scale)
{
    // The right-hand matrix acts first, so the centre is in page pixels. OpenCV counts
    // counter-clockwise angles as positive, hence the minus sign.
    return Homogeneous(cv::getRotationMatrix2D(centre, -turnDegrees, scale)) * nominal;
}

}  // namespace

CoarseMatch SearchCoarse(const cv::Mat& pageStrokes, const cv::Mat& scanStrokes, const cv::Matx33d& nominal)
{
    const cv::Size size = pageStrokes.size();
    const cv::Size padded {cv::getOptimalDFTSize(size.width), cv::getOptimalDFTSize(size.height)};
    cv::Mat window;
    cv::createHanningWindow(window, size, CV_32F);
    const cv::Mat pageSpectrum = Spectrum(pageStrokes, window, padded);
    const cv::Point range {int(kShiftRange * size.width), int(kShiftRange * size.height)};
    const cv::Point2d centre {(size.width - 1) / 2.0, (size.height - 1) / 2.0};

    CoarseMatch best;
    double bestHeight = -1;
    double bestTurn = 0;
    double bestScale = 1;
    const auto tryGuess = [&](double turnDegrees, double scale) {
        const cv::Matx33d guess = Varied(nominal, centre, turnDegrees, scale);
        cv::Mat warped;
        cv::warpAffine(scanStrokes, warped, Affine(guess), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
        const cv::Mat surface = PhaseSurface(pageSpectrum, Spectrum(warped, window, padded));
        const Peak peak = Highest(surface, range, std::nullopt);
        if (peak.height <= bestHeight)
            return;
        const Peak elsewhere = Highest(surface, range, peak.shift);
        bestHeight = peak.height;
        bestTurn = turnDegrees;
        bestScale = scale;
        const cv::Matx33d shift {1, 0, double(peak.shift.x), 0, 1, double(peak.shift.y), 0, 0, 1};
        best = {shift * guess, peak.height / std::max(elsewhere.height, 1e-9)};
    };
    for (int turn = -kTurnSteps; turn <= kTurnSteps; ++turn)
        for (int scale = -kScaleSteps; scale <= kScaleSteps; ++scale)
            tryGuess(turn * kTurnStep, 1 + scale * kScaleStep);
    // Then the half steps on either side of the best, a turn and a scale at a time.
    const double gridTurn = bestTurn;
    const double gridScale = bestScale;
    for (const double half : {-0.5, 0.5})
        tryGuess(gridTurn + half * kTurnStep, gridScale);
    const double turn = bestTurn;
    for (const double half : {-0.5, 0.5})
        tryGuess(turn, gridScale + half * kScaleStep);
    // The scale's grid is twice as coarse as the turn's (a scale that is off moves the page's corners more): its
    // quarter steps too.
    const double halfScale = bestScale;
    for (const double quarter : {-0.25, 0.25})
        tryGuess(turn, halfScale + quarter * kScaleStep);
    return best;
}

}  // namespace quillory::align
