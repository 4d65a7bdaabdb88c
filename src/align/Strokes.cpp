#include "align/Strokes.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace quillory::align {

namespace {

// Wider than a body text stroke at every level the search uses, narrower than a photo's dark areas.
constexpr int kStrokeWidth = 9;
// The ground about a stroke: a square of this many pixels a side.
constexpr int kGroundWidth = 3 * kStrokeWidth;
// Where the local mean lies between the darkest and the lightest there, as a share of that range: above the
// upper bound the ground is light (dark ink), below the lower it is dark (light ink), between them both count.
constexpr float kDarkGround = 0.35f;
constexpr float kLightGround = 0.65f;

cv::Mat Reduced(const cv::Mat& grey, cv::Size size)
{
    if (grey.size() == size)
        return grey;
    cv::Mat reduced;
    cv::resize(grey, reduced, size, 0, 0, cv::INTER_AREA);
    return reduced;
}

cv::Mat Kernel()
{
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {kStrokeWidth, kStrokeWidth});
}

cv::Mat Scaled(const cv::Mat& strokes)
{
    cv::Mat scaled;
    strokes.convertTo(scaled, CV_32F, 1.0 / 255);
    return scaled;
}

}  // namespace

cv::Mat Strokes(const cv::Mat& grey, cv::Size size)
{
    cv::Mat dark;
    cv::morphologyEx(Reduced(grey, size), dark, cv::MORPH_BLACKHAT, Kernel());
    return Scaled(dark);
}

cv::Mat InkStrokes(const cv::Mat& grey, cv::Size size)
{
    const cv::Mat reduced = Reduced(grey, size);
    cv::Mat dark;
    cv::Mat light;
    cv::morphologyEx(reduced, dark, cv::MORPH_BLACKHAT, Kernel());
    cv::morphologyEx(reduced, light, cv::MORPH_TOPHAT, Kernel());

    // How light the ground is: the local mean's place between the local extremes, 0 (dark) to 1 (light).
    const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, {kGroundWidth, kGroundWidth});
    cv::Mat lowest;
    cv::Mat highest;
    cv::Mat mean;
    cv::erode(reduced, lowest, square);
    cv::dilate(reduced, highest, square);
    cv::blur(reduced, mean, {kGroundWidth, kGroundWidth});
    cv::Mat strokes(reduced.size(), CV_32F);
    for (int y = 0; y < reduced.rows; ++y) {
        const std::uint8_t* low = lowest.ptr<std::uint8_t>(y);
        const std::uint8_t* high = highest.ptr<std::uint8_t>(y);
        const std::uint8_t* average = mean.ptr<std::uint8_t>(y);
        const std::uint8_t* darker = dark.ptr<std::uint8_t>(y);
        const std::uint8_t* lighter = light.ptr<std::uint8_t>(y);
        float* out = strokes.ptr<float>(y);
        for (int x = 0; x < reduced.cols; ++x) {
            const float place = float(average[x] - low[x]) / float(std::max(1, high[x] - low[x]));
            const float lightGround = std::clamp((place - kDarkGround) / (kLightGround - kDarkGround), 0.0f, 1.0f);
            out[x] = (lightGround * float(darker[x]) + (1 - lightGround) * float(lighter[x])) / 255;
        }
    }
    return strokes;
}

}  // namespace quillory::align
