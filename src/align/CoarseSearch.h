#pragma once

#include <opencv2/core.hpp>

namespace quillory::align {

struct CoarseMatch {
    cv::Matx33d scanToPage;  // between the two images searched
    double confidence = 0;
};

// The best of the turns within 2 degrees and scales within 3 % of `nominal` (a similarity from the scan's
// strokes to the page's, about their centres), each followed by the shift where the phase correlation of
// the two peaks, within 15 % of the page's side. The confidence is that peak over the highest one at least
// a few pixels from it.
CoarseMatch SearchCoarse(const cv::Mat& pageStrokes, const cv::Mat& scanStrokes, const cv::Matx33d& nominal);

}  // namespace quillory::align
