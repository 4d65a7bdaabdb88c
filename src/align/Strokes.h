#pragma once

#include <opencv2/core.hpp>

namespace quillory::align {

// The grey image reduced to `size` and turned into its thin dark strokes (0 to 1, 1 darkest): darkness
// less its opening, so that text stays and the wide dark areas of photos, tints and shadows go.
cv::Mat Strokes(const cv::Mat& grey, cv::Size size);

}  // namespace quillory::align
