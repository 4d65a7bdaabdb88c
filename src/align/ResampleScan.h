#pragma once

#include "align/Image.h"
#include "align/Similarity.h"

namespace quillory::align {

// The scan moved onto its page and reduced into the page's pic: pageWidth x pageHeight divided by `factor`
// with each side rounded up, each pic pixel the scan under the centre of the factor x factor page pixels it
// stands for (the last row and column partial); white where the scan does not reach.
Image ResampleToPic(const Image& scan, const Similarity& scanToPage, int pageWidth, int pageHeight, int factor);

}  // namespace quillory::align
