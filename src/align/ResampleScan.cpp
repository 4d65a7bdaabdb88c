#include "align/ResampleScan.h"

#include "align/OpenCvImage.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillory::align {

namespace {

// A scan this many scan pixels a page pixel or more is first reduced by areas to about the page's resolution.
constexpr double kFinerThanPage = 1.5;

// Along one axis of the pic: for each pic pixel, the samples that stand for it, `count` of them from `first`.
struct Blocks {
    std::vector<int> first;
    std::vector<int> count;
};

// The pic's pixels along a side of `side` page pixels, `samples` of them a pic pixel at page coordinates
// offset + (factor / samples) * (u + 1/2) - 1/2 for sample u: each pic pixel takes those of its samples that lie
// on the page (all of them when none does).
Blocks BlocksAlong(int picSide, int side, int factor, int samples, int offset)
{
    Blocks blocks;
    const double step = double(factor) / samples;
    for (int i = 0; i < picSide; ++i) {
        int first = -1;
        int count = 0;
        for (int t = 0; t < samples; ++t) {
            const double at = offset + step * (i * samples + t + 0.5) - 0.5;
            if (at > -0.5 && at < side - 0.5) {
                first = first < 0 ? i * samples + t : first;
                ++count;
            }
        }
        blocks.first.push_back(count ? first : i * samples);
        blocks.count.push_back(count ? count : samples);
    }
    return blocks;
}

// How many pixels of its target a pixel of its source spans, side for side, about the page's centre.
double LinearScale(const cv::Matx33d& map)
{
    return std::sqrt(std::abs(cv::determinant(cv::Matx22d(map.get_minor<2, 2>(0, 0)))));
}

// Each pic pixel the rounded mean of its samples.
cv::Mat Averaged(const cv::Mat& samples, const Blocks& columns, const Blocks& rows)
{
    const int channels = samples.channels();
    cv::Mat pic(int(rows.first.size()), int(columns.first.size()), samples.type());
    std::vector<std::uint32_t> sums(std::size_t(samples.cols) * std::size_t(channels));
    for (int y = 0; y < pic.rows; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int v = rows.first[std::size_t(y)]; v < rows.first[std::size_t(y)] + rows.count[std::size_t(y)]; ++v) {
            const std::uint8_t* row = samples.ptr<std::uint8_t>(v);
            for (std::size_t i = 0; i < sums.size(); ++i)
                sums[i] += row[i];
        }
        std::uint8_t* out = pic.ptr<std::uint8_t>(y);
        for (int x = 0; x < pic.cols; ++x) {
            const int first = columns.first[std::size_t(x)];
            const std::uint32_t count = std::uint32_t(columns.count[std::size_t(x)] * rows.count[std::size_t(y)]);
            for (int c = 0; c < channels; ++c) {
                std::uint32_t sum = 0;
                for (int u = first; u < first + columns.count[std::size_t(x)]; ++u)
                    sum += sums[std::size_t(u * channels + c)];
                *out++ = std::uint8_t((sum + count / 2) / count);
            }
        }
    }
    return pic;
}

}  // namespace

Image ResampleWarpedToPic(const Image& scan, const cv::Matx33d& scanToPage, int pageWidth, int pageHeight, int factor)
{
    const cv::Size picSize {(pageWidth + factor - 1) / factor, (pageHeight + factor - 1) / factor};
    // DjVu counts the background's blocks from the page's bottom left: the top row of blocks is the partial one.
    const int top = pageHeight - factor * picSize.height;

    // A scan much finer than the page is first reduced by areas.
    cv::Mat source = Viewed(scan);
    cv::Matx33d toScan = scanToPage.inv();
    const double pagePerScan = 1 / LinearScale(toScan);
    if (1 / pagePerScan >= kFinerThanPage) {
        const cv::Size reduced {std::max(1, int(std::lround(scan.width * pagePerScan))),
            std::max(1, int(std::lround(scan.height * pagePerScan)))};
        cv::Mat smaller;
        cv::resize(source, smaller, reduced, 0, 0, cv::INTER_AREA);
        toScan = ResizeMap(source.size(), reduced) * toScan;
        source = smaller;
    }

    // Each pic pixel is the mean of samples spread evenly over its factor x factor page pixels, about as many as
    // the scan has pixels there (each page pixel's centre when the scan is as fine as the page), taken bilinearly.
    const double sourcePerPic = factor * LinearScale(toScan);
    const int samples = std::clamp(int(std::lround(sourcePerPic)), 1, factor);
    const double step = double(factor) / samples;
    const cv::Matx33d sampleToPage {step, 0, step / 2 - 0.5, 0, step, top + step / 2 - 0.5, 0, 0, 1};
    const cv::Matx33d sampleToScan = toScan * sampleToPage;
    const cv::Size sampled {picSize.width * samples, picSize.height * samples};
    cv::Mat taken;
    const int flags = cv::INTER_LINEAR | cv::WARP_INVERSE_MAP;
    if (std::abs(sampleToScan(2, 0)) < 1e-12 && std::abs(sampleToScan(2, 1)) < 1e-12)
        cv::warpAffine(source, taken, Affine(sampleToScan * (1 / sampleToScan(2, 2))), sampled, flags,
            cv::BORDER_CONSTANT, cv::Scalar::all(255));
    else
        cv::warpPerspective(
            source, taken, cv::Mat(sampleToScan), sampled, flags, cv::BORDER_CONSTANT, cv::Scalar::all(255));
    return Copied(Averaged(taken, BlocksAlong(picSize.width, pageWidth, factor, samples, 0),
        BlocksAlong(picSize.height, pageHeight, factor, samples, top)));
}

Image ResampleToPic(const Image& scan, const Similarity& scanToPage, int pageWidth, int pageHeight, int factor)
{
    return ResampleWarpedToPic(scan, Matrix(scanToPage), pageWidth, pageHeight, factor);
}

}  // namespace quillory::align
