// Aligns one scan to its page's mask on one core and prints, on one line, the transform found, the time, the
// confidence and, against the truth, the corner error and the PSNR of the pic on the background's grid against
// the clean page reduced by blocks onto it (the pic pixels at least 2 pic pixels from text), for the transform
// found and for the true one. The truth is where the page's four corners lie in the scan (top left, top right,
// bottom left, bottom right; pixel centres on whole coordinates), so it may be a perspective.
// With PICS, the two pics are written as PICS.found.ppm and PICS.true.ppm.
// Usage: align_scan MASK SCAN CLEAN RATIO FACTOR X0 Y0 X1 Y1 X2 Y2 X3 Y3 [PICS]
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
#include <utility>
#include <vector>

using namespace quillory::align;

namespace {

Image Read(const char* path, int flags)
{
    cv::Mat read = cv::imread(path, flags);
    if (read.channels() == 3)
        cv::cvtColor(read, read, cv::COLOR_BGR2RGB);
    return Copied(read);
}

// The PSNR of the pic against the clean page reduced onto the same grid, over the pixels at least 2 pic pixels
// from any text pixel of the mask.
double BackgroundPsnr(const Image& pic, const Image& clean, const Image& mask, int factor)
{
    const Image reduced = ResampleToPic(clean, Similarity {}, clean.width, clean.height, factor);
    const Image text = ResampleToPic(mask, Similarity {}, mask.width, mask.height, factor);
    cv::Mat near;
    cv::dilate(Viewed(text) < 255, near, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
    cv::Mat difference;
    cv::absdiff(Viewed(pic), Viewed(reduced), difference);
    difference.convertTo(difference, CV_64F);
    const cv::Scalar mean = cv::mean(difference.mul(difference), near == 0);
    return 10 * std::log10(255.0 * 255.0 * 3 / (mean[0] + mean[1] + mean[2]));
}

cv::Point2d Mapped(const cv::Matx33d& map, cv::Point2d point)
{
    const cv::Vec3d there = map * cv::Vec3d {point.x, point.y, 1};
    return {there[0] / there[2], there[1] / there[2]};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 14 && argc != 15) {
        std::fprintf(stderr, "usage: align_scan MASK SCAN CLEAN RATIO FACTOR X0 Y0 X1 Y1 X2 Y2 X3 Y3 [PICS]\n");
        return 64;
    }
    cv::setNumThreads(1);
    const Image mask = Read(argv[1], cv::IMREAD_GRAYSCALE);
    const Image scan = Read(argv[2], cv::IMREAD_COLOR);
    const Image clean = Read(argv[3], cv::IMREAD_COLOR);
    const double ratio = std::stod(argv[4]);
    const int factor = std::stoi(argv[5]);
    const double right = mask.width - 1;
    const double bottom = mask.height - 1;
    const std::vector<cv::Point2f> corners {
        {0, 0}, {float(right), 0}, {0, float(bottom)}, {float(right), float(bottom)}};
    std::vector<cv::Point2f> inScan;
    for (int i = 0; i < 4; ++i)
        inScan.emplace_back(std::stof(argv[6 + 2 * i]), std::stof(argv[7 + 2 * i]));
    const cv::Matx33d truth = cv::getPerspectiveTransform(inScan, corners);

    const auto start = std::chrono::steady_clock::now();
    const Alignment found = AlignScan(mask, scan, ratio);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d there = Mapped(found.map, inScan[std::size_t(i)]);
        const cv::Point2d corner = corners[std::size_t(i)];
        sum += (there.x - corner.x) * (there.x - corner.x) + (there.y - corner.y) * (there.y - corner.y);
    }
    const Image foundPic = ResampleWarpedToPic(scan, found.map, mask.width, mask.height, factor);
    const Image truePic = ResampleWarpedToPic(scan, truth, mask.width, mask.height, factor);
    const double foundPsnr = BackgroundPsnr(foundPic, clean, mask, factor);
    const double truePsnr = BackgroundPsnr(truePic, clean, mask, factor);
    if (argc == 15)
        for (const auto& [pic, name] : {std::pair {&foundPic, ".found.ppm"}, std::pair {&truePic, ".true.ppm"}}) {
            cv::Mat bgr;
            cv::cvtColor(Viewed(*pic), bgr, cv::COLOR_RGB2BGR);
            cv::imwrite(std::string(argv[14]) + name, bgr);
        }
    std::printf("confidence=%.2f seconds=%.3f corner_error=%.3f psnr=%.2f true_psnr=%.2f refused=%s\n",
        found.confidence, seconds, std::sqrt(sum / 4), foundPsnr, truePsnr,
        found.confidence < kMinimumConfidence ? "yes" : "no");
    return 0;
}
