#include "align/Strokes.h"

#include <opencv2/imgproc.hpp>

namespace quillory::align {

namespace {

// Wider than a body text stroke at every level the search uses, narrower than a photo's dark areas.
constexpr int kStrokeWidth = 9;

}  // namespace

cv::Mat Strokes(const cv::Mat& grey, cv::Size size)
{
    cv::Mat reduced;
    if (grey.size() == size)
        reduced = grey;
    else
        cv::resize(grey, reduced, size, 0, 0, cv::INTER_AREA);
    const cv::Mat darkness = 255 - reduced;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, {kStrokeWidth, kStrokeWidth});
    cv::Mat strokes;
    cv::morphologyEx(darkness, strokes, cv::MORPH_TOPHAT, kernel);
    cv::Mat scaled;
    strokes.convertTo(scaled, CV_32F, 1.0 / 255);
    return scaled;
}

}  // namespace quillory::align
