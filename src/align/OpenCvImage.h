#pragma once

#include "align/Image.h"
#include "align/Similarity.h"

#include <opencv2/core.hpp>

namespace quillory::align {

// The image's pixels seen as a matrix, without a copy: valid while the image lives.
cv::Mat Viewed(const Image& image);

// The image as grey levels: a view of a grey image, the luminance of a colour one.
cv::Mat Grey(const Image& image);

// A copy of an 8-bit matrix of one or three channels.
Image Copied(const cv::Mat& matrix);

// The 3 x 3 homogeneous form of a 2 x 3 affine map, and back.
cv::Matx33d Homogeneous(const cv::Mat& affine);
cv::Mat Affine(const cv::Matx33d& homogeneous);

// The similarity as a 3 x 3 homogeneous matrix.
cv::Matx33d Matrix(const Similarity& similarity);

// How cv::resize maps the pixel centres of an image of size `from` onto one of size `to`.
cv::Matx33d ResizeMap(cv::Size from, cv::Size to);

}  // namespace quillory::align
