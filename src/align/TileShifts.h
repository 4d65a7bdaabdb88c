#pragma once

#include <opencv2/core.hpp>

namespace quillory::align {

// How far apart the two images of strokes (of one size, 32-bit float) still lie, tile by tile: the largest
// shift, in pixels, that the phase correlation finds between them in any of 3 x 3 tiles with text enough for it
// (the page's strokes cover a share of the tile), 0 when no tile has.
double LargestTileShift(const cv::Mat& pageStrokes, const cv::Mat& scanStrokes);

}  // namespace quillory::align
