#include "align/TileShifts.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace quillory::align {

namespace {

constexpr int kTiles = 3;  // a side
// The least mean of a tile's page strokes for its shift to count: about a tenth of it covered by text.
constexpr double kLeastText = 0.02;

}  // namespace

double LargestTileShift(const cv::Mat& pageStrokes, const cv::Mat& scanStrokes)
{
    const int width = pageStrokes.cols / kTiles;
    const int height = pageStrokes.rows / kTiles;
    if (width < 16 || height < 16)
        return 0;
    cv::Mat window;
    cv::createHanningWindow(window, {width, height}, CV_32F);
    double largest = 0;
    for (int row = 0; row < kTiles; ++row)
        for (int column = 0; column < kTiles; ++column) {
            const cv::Rect tile {column * width, row * height, width, height};
            if (cv::mean(pageStrokes(tile))[0] < kLeastText)
                continue;
            const cv::Point2d shift = cv::phaseCorrelate(pageStrokes(tile), scanStrokes(tile), window);
            largest = std::max(largest, std::hypot(shift.x, shift.y));
        }
    return largest;
}

}  // namespace quillory::align
