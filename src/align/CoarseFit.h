#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace quillory::align {

// The small grid that a scan is compared with every page of a book on: the page reduced to a long side of a
// few hundred pixels.
cv::Size MatchGrid(cv::Size page);

// The factor (1 to 12) that a page's mask is drawn at to be reduced onto its grid: fine enough for the
// reduction to keep the grey of its lines and words.
int MatchMaskFactor(cv::Size page);

// A page's text on its match grid as the whitened spectrum of its strokes: made once per page, shared by
// every scan.
struct CoarsePage {
    cv::Mat spectrum;  // empty: the page has no strokes to match
};

// The page's mask (grey, dark where text is, at any reduction of the page) on the grid.
CoarsePage MadeCoarsePage(const cv::Mat& mask, cv::Size grid);

// A scan on a page's grid, once per turn and scale that the alignment allows, as whitened spectra of its
// strokes: made once per scan and page size.
struct CoarseScan {
    std::vector<cv::Mat> spectra;
};

// The scan (grey) placed on the grid of a page of `page`'s size, at `scanPerPage` (the scan's resolution over
// the page's) about their centres.
CoarseScan MadeCoarseScan(const cv::Mat& scan, cv::Size page, cv::Size grid, double scanPerPage);

// How well the scan shows the page: the highest peak of their phase correlations within the alignment's shift
// range, over the scan's turns and scales (about 0 for pages that do not match, higher the surer). 0 for a page
// without strokes.
double CoarseFit(const CoarsePage& page, const CoarseScan& scan);

}  // namespace quillory::align
