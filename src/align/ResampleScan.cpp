/*
 * Draws the scan on the pic's grid by mapping each pic pixel back through the page to the scan
 * point it shows.
 */
#include "align/ResampleScan.h"

#include "align/OpenCvImage.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace quillory::align {

Image ResampleToPic(const Image& scan, const Similarity& scanToPage, int pageWidth, int pageHeight, int factor)
{
    const cv::Size picSize {(pageWidth + factor - 1) / factor, (pageHeight + factor - 1) / factor};
    // A pic pixel stands for the middle of its block: with factor 4, pixel 0 maps to 1.5, amid
    // page pixels 0 to 3.
    const cv::Matx33d picToPage {double(factor), 0, (factor - 1) / 2.0, 0, double(factor), (factor - 1) / 2.0, 0, 0, 1};
    cv::Matx33d picToScan = Matrix(scanToPage.Inverse()) * picToPage;

    // A scan much finer than the pic is first reduced by areas, so that each pic pixel averages its scan pixels.
    cv::Mat source = Viewed(scan);
    const double scanPerPic = factor / scanToPage.scale;
    if (scanPerPic >= 1.5) {
        const cv::Size reduced {int(std::lround(scan.width / scanPerPic)), int(std::lround(scan.height / scanPerPic))};
        cv::Mat smaller;
        cv::resize(source, smaller, reduced, 0, 0, cv::INTER_AREA);
        picToScan = ResizeMap(source.size(), reduced) * picToScan;
        source = smaller;
    }
    cv::Mat pic;
    // The map already runs from pic to source; without the inverse flag OpenCV would invert it
    // first. Pixels outside the scan become white.
    cv::warpAffine(source, pic, Affine(picToScan), picSize, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
        cv::BORDER_CONSTANT, cv::Scalar::all(255));
    return Copied(pic);
}

}  // namespace quillory::align
