#pragma once

#include <opencv2/core.hpp>

namespace quillory::align {

// The grey image reduced to `size` and turned into its thin dark strokes (0 to 1, 1 darkest): darkness
// less its opening, so that text stays and the wide dark areas of photos, tints and shadows go. For a page's
// mask, whose text is black on white.
cv::Mat Strokes(const cv::Mat& grey, cv::Size size);

// The same for a scan, whose text may be dark on a light ground or light on a dark one (white or yellow over a
// photo): the thin strokes darker than their surroundings where the ground about them is light, those lighter
// where it is dark, and a share of each where it is neither.
cv::Mat InkStrokes(const cv::Mat& grey, cv::Size size);

}  // namespace quillory::align
