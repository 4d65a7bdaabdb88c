#pragma once

#include "align/Image.h"
#include "align/Similarity.h"

#include <opencv2/core.hpp>

namespace quillory::align {

// The transform that maps a scan onto its page, and how sure the match is: the correlation of the scan's
// strokes with the page's text where they match, over the best correlation anywhere else (about 1 when
// nothing matches better than chance).
struct Alignment {
    Similarity scanToPage;
    cv::Matx33d map = cv::Matx33d::eye();  // the map from the scan to the page: scanToPage's, or a perspective
    double confidence = 0;
    bool perspective = false;  // the map is a perspective that matches clearly better than scanToPage
    bool unaligned = false;  // the map is the scan stretched over the page: the alignment found matched worse
};

// Below this confidence a match is no surer than scans of other pages reach (at most 3.0 on the bench, right
// ones at least 15.9).
inline constexpr double kMinimumConfidence = 6.0;

// The similarity that best maps the dark strokes of `scan` onto the text of `mask` (the page's mask at the
// page's size, dark where text is), found for turns within 2 degrees and scales within 3 % around
// `givenRatio` (the scan's resolution over the page's: 1, 1/2, 1/3...), and around the ratio of each side of the
// scan to the page's that lies 3 % or more off it (a scan cropped on one side), refined to a fraction of a page
// pixel. When the confidence is below kMinimumConfidence the transform is the coarse guess, unrefined.
Alignment AlignScan(const Image& mask, const Image& scan, double givenRatio);

// The confidence AlignScan gives, without the refinement that follows its coarse search.
double AlignmentConfidence(const Image& mask, const Image& scan, double givenRatio);

}  // namespace quillory::align
