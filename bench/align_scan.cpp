// Aligns one scan to its page's mask on one core and prints, on one line, the transform found, the time,
// the confidence and, against the true transform, the corner error and the background PSNR of the pic
// (pixels at least 2 pic pixels from text) against the clean page, for the found and the true transform.
// Usage: align_scan MASK SCAN CLEAN RATIO FACTOR SCALE TURN SHIFTX SHIFTY
#include "align/AlignScan.h"
#include "align/OpenCvImage.h"
#include "align/ResampleScan.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

using namespace quillory::align;

namespace {

Image Read(const char* path, int flags)
{
    cv::Mat read = cv::imread(path, flags);
    if (read.channels() == 3)
        cv::cvtColor(read, read, cv::COLOR_BGR2RGB);
    return Copied(read);
}

// The PSNR of the pic against the clean page reduced to its size, over the pixels at least 2 pic pixels from
// any text pixel of the mask.
double BackgroundPsnr(const Image& pic, const Image& clean, const Image& mask)
{
    const cv::Size size {pic.width, pic.height};
    cv::Mat reduced;
    cv::resize(Viewed(clean), reduced, size, 0, 0, cv::INTER_AREA);
    cv::Mat text;
    cv::resize(Viewed(mask) < 128, text, size, 0, 0, cv::INTER_AREA);
    cv::dilate(text > 0, text, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
    cv::Mat difference;
    cv::absdiff(Viewed(pic), reduced, difference);
    difference.convertTo(difference, CV_64F);
    const cv::Scalar mean = cv::mean(difference.mul(difference), text == 0);
    return 10 * std::log10(255.0 * 255.0 * 3 / (mean[0] + mean[1] + mean[2]));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 10) {
        std::fprintf(stderr, "usage: align_scan MASK SCAN CLEAN RATIO FACTOR SCALE TURN SHIFTX SHIFTY\n");
        return 64;
    }
    cv::setNumThreads(1);
    const Image mask = Read(argv[1], cv::IMREAD_GRAYSCALE);
    const Image scan = Read(argv[2], cv::IMREAD_COLOR);
    const Image clean = Read(argv[3], cv::IMREAD_COLOR);
    const double ratio = std::stod(argv[4]);
    const int factor = std::stoi(argv[5]);
    const Similarity truth {std::stod(argv[6]), std::stod(argv[7]), std::stod(argv[8]), std::stod(argv[9])};

    const auto start = std::chrono::steady_clock::now();
    const Alignment found = AlignScan(mask, scan, ratio);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double foundPsnr
        = BackgroundPsnr(ResampleToPic(scan, found.scanToPage, mask.width, mask.height, factor), clean, mask);
    const double truePsnr = BackgroundPsnr(ResampleToPic(scan, truth, mask.width, mask.height, factor), clean, mask);
    std::printf("scale=%.5f turn=%.4f shift=%.2f,%.2f confidence=%.2f seconds=%.3f corner_error=%.3f "
                "psnr=%.2f true_psnr=%.2f refused=%s\n",
        found.scanToPage.scale, found.scanToPage.turnDegrees, found.scanToPage.shiftX, found.scanToPage.shiftY,
        found.confidence, seconds, CornerError(found.scanToPage, truth, mask.width, mask.height), foundPsnr, truePsnr,
        found.confidence < kMinimumConfidence ? "yes" : "no");
    return 0;
}
