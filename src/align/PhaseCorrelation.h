#pragma once

#include <opencv2/core.hpp>

namespace quillory::align {

// The spectrum of the image times the window (both of one size), padded with zeros to `padded`.
cv::Mat Spectrum(const cv::Mat& image, const cv::Mat& window, cv::Size padded);

// The phase correlation of two spectra of one size: peaks at the shift d where page(x) = scan(x - d),
// wrapped around the padded size.
cv::Mat PhaseSurface(const cv::Mat& pageSpectrum, const cv::Mat& scanSpectrum);

}  // namespace quillory::align
