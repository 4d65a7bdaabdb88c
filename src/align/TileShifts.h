#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace quillory::align {

// Where a tile of the page lies in the scan's strokes moved onto the page: the tile's centre, and the shift of
// the scan's content there (the page's point p lies at p + shift in the scan's strokes).
struct TileShift {
    cv::Point2d centre;
    cv::Point2d shift;
};

// The shifts, by phase correlation, of the 3 x 3 tiles of two images of strokes of one size (32-bit float) that
// hold text enough for it (the page's strokes cover a share of the tile); none when the tiles are too small
// for a sub-pixel shift.
std::vector<TileShift> TileShifts(const cv::Mat& pageStrokes, const cv::Mat& scanStrokes);

// The largest of the shifts' lengths, 0 for none.
double LargestShift(const std::vector<TileShift>& shifts);

}  // namespace quillory::align
