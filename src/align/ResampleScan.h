#pragma once

#include "align/Image.h"
#include "align/Similarity.h"

#include <opencv2/core.hpp>

namespace quillory::align {

// The scan moved onto its page and reduced into the page's pic: pageWidth x pageHeight divided by `factor`
// with each side rounded up, on the grid of DjVu's background, whose factor x factor blocks are counted from the
// page's bottom left (the top row and the right column of blocks partial). Each pic pixel is the mean of the
// scan over the page pixels of its block, sampled bilinearly about as finely as the scan's pixels lie there (a
// scan much finer than the page first reduced by areas); white where the scan does not reach. A scan of the
// page's size placed as it is gives each pic pixel the rounded mean of its block's pixels.
Image ResampleToPic(const Image& scan, const Similarity& scanToPage, int pageWidth, int pageHeight, int factor);

// The same for any projective map from the scan to the page (a 3 x 3 homogeneous matrix).
Image ResampleWarpedToPic(const Image& scan, const cv::Matx33d& scanToPage, int pageWidth, int pageHeight, int factor);

}  // namespace quillory::align
