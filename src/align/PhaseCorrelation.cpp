/*
 * Computes phase correlation in two steps: an image becomes a windowed, zero-padded spectrum, then
 * two spectra of one padded size become a surface whose peak gives the shift between them.
 */
#include "align/PhaseCorrelation.h"

#include <vector>

namespace quillory::align {

cv::Mat Spectrum(const cv::Mat& image, const cv::Mat& window, cv::Size padded)
{
    // Not Mat::zeros, whose expression OpenCV makes from a shared object of its own, unsafe on several threads.
    cv::Mat framed(padded, CV_32F, cv::Scalar(0));
    cv::Mat inside = framed(cv::Rect({0, 0}, image.size()));
    // The product lands in `framed`, since `inside` shares its pixels.
    cv::multiply(image, window, inside);
    cv::Mat spectrum;
    cv::dft(framed, spectrum, cv::DFT_COMPLEX_OUTPUT);
    return spectrum;
}

cv::Mat PhaseSurface(const cv::Mat& pageSpectrum, const cv::Mat& scanSpectrum)
{
    cv::Mat cross;
    // Conjugating the scan's spectrum sets the shift's sign; swapping the two would negate it.
    cv::mulSpectrums(pageSpectrum, scanSpectrum, cross, 0, true);
    std::vector<cv::Mat> parts;
    cv::split(cross, parts);
    cv::Mat magnitude;
    cv::magnitude(parts[0], parts[1], magnitude);
    // Avoids dividing by zero at a frequency without magnitude.
    magnitude += 1e-9;
    cv::divide(parts[0], magnitude, parts[0]);
    cv::divide(parts[1], magnitude, parts[1]);
    cv::merge(parts, cross);
    cv::Mat surface;
    cv::idft(cross, surface, cv::DFT_REAL_OUTPUT | cv::DFT_SCALE);
    return surface;
}

}  // namespace quillory::align
