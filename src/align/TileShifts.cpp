#include "align/TileShifts.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace quillory::align {

namespace {

constexpr int kTiles = 3;  // a side
// The least mean of a tile's page strokes for its shift to count: about a tenth of it covered by text.
constexpr double kLeastText = 0.02;
// A smaller tile gives too rough a shift: 3 x 3 tiles of this side at least (an A4 page by 3 has 275 x 390).
constexpr int kLeastSide = 192;

}  // namespace

std::vector<TileShift> TileShifts(const cv::Mat& pageStrokes, const cv::Mat& scanStrokes)
{
    const int width = pageStrokes.cols / kTiles;
    const int height = pageStrokes.rows / kTiles;
    std::vector<TileShift> shifts;
    if (width < kLeastSide || height < kLeastSide)
        return shifts;
    cv::Mat window;
    cv::createHanningWindow(window, {width, height}, CV_32F);
    for (int row = 0; row < kTiles; ++row)
        for (int column = 0; column < kTiles; ++column) {
            const cv::Rect tile {column * width, row * height, width, height};
            if (cv::mean(pageStrokes(tile))[0] < kLeastText)
                continue;
            const cv::Point2d shift = cv::phaseCorrelate(pageStrokes(tile), scanStrokes(tile), window);
            shifts.push_back({{tile.x + (width - 1) / 2.0, tile.y + (height - 1) / 2.0}, shift});
        }
    return shifts;
}

double LargestShift(const std::vector<TileShift>& shifts)
{
    double largest = 0;
    for (const TileShift& tile : shifts)
        largest = std::max(largest, std::hypot(tile.shift.x, tile.shift.y));
    return largest;
}

}  // namespace quillory::align
