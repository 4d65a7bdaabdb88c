/*
 * Converts images and transforms between this namespace's types and OpenCV's matrices. Maps are
 * kept as 3 x 3 matrices so that they can be multiplied and inverted, and cut to two rows for
 * OpenCV's affine calls.
 */
#include "align/OpenCvImage.h"

#include <opencv2/imgproc.hpp>

namespace quillory::align {

cv::Mat Viewed(const Image& image)
{
    return cv::Mat(image.height, image.width, CV_8UC(image.channels), const_cast<std::uint8_t*>(image.pixels.data()));
}

cv::Mat Grey(const Image& image)
{
    if (image.channels == 1)
        return Viewed(image);
    cv::Mat grey;
    cv::cvtColor(Viewed(image), grey, cv::COLOR_RGB2GRAY);
    return grey;
}

Image Copied(const cv::Mat& matrix)
{
    // A matrix cut from a larger one has gaps between its rows; cloning closes them for the single
    // copy below.
    const cv::Mat dense = matrix.isContinuous() ? matrix : matrix.clone();
    Image image {dense.cols, dense.rows, dense.channels(), {}};
    image.pixels.assign(dense.data, dense.data + dense.total() * dense.elemSize());
    return image;
}

cv::Matx33d Homogeneous(const cv::Mat& affine)
{
    cv::Mat wide;
    affine.convertTo(wide, CV_64F);
    return {wide.at<double>(0, 0), wide.at<double>(0, 1), wide.at<double>(0, 2), wide.at<double>(1, 0),
        wide.at<double>(1, 1), wide.at<double>(1, 2), 0, 0, 1};
}

cv::Mat Affine(const cv::Matx33d& homogeneous)
{
    return (cv::Mat_<double>(2, 3) << homogeneous(0, 0), homogeneous(0, 1), homogeneous(0, 2), homogeneous(1, 0),
        homogeneous(1, 1), homogeneous(1, 2));
}

cv::Matx33d Matrix(const Similarity& similarity)
{
    // Where the origin and the two unit points land gives the matrix's columns, once the origin's
    // shift is subtracted.
    const Point origin = similarity.Apply({0, 0});
    const Point x = similarity.Apply({1, 0});
    const Point y = similarity.Apply({0, 1});
    return {x.x - origin.x, y.x - origin.x, origin.x, x.y - origin.y, y.y - origin.y, origin.y, 0, 0, 1};
}

cv::Matx33d ResizeMap(cv::Size from, cv::Size to)
{
    const double sx = double(to.width) / from.width;
    const double sy = double(to.height) / from.height;
    // The half pixels keep centres aligned: when halving, pixels 0 and 1 map to -0.25 and 0.25,
    // evenly about the new pixel 0.
    return {sx, 0, 0.5 * sx - 0.5, 0, sy, 0.5 * sy - 0.5, 0, 0, 1};
}

}  // namespace quillory::align
