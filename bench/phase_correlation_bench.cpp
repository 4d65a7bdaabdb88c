// One phase correlation of the coarse search (an A4 page at 300 dpi reduced by 9), as OpenCV computes it for
// the alignment and as FFTW would: the candidate dependency measured beside the one chosen.
#include "align/PhaseCorrelation.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <complex>
#include <vector>

using namespace quillory::align;

namespace {

const cv::Size kSize {276, 390};

cv::Mat Noise(int seed)
{
    cv::Mat image(kSize, CV_32F);
    cv::setRNGSeed(seed);
    cv::randu(image, 0, 1);
    return image;
}

void OpenCv(benchmark::State& state)
{
    const cv::Size padded {cv::getOptimalDFTSize(kSize.width), cv::getOptimalDFTSize(kSize.height)};
    cv::Mat window;
    cv::createHanningWindow(window, kSize, CV_32F);
    const cv::Mat page = Spectrum(Noise(1), window, padded);
    const cv::Mat scan = Noise(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(PhaseSurface(page, Spectrum(scan, window, padded)).data);
}
BENCHMARK(OpenCv)->Unit(benchmark::kMillisecond);

// The same with FFTW's real transforms, planned once (FFTW_MEASURE) as a search of many turns would.
void Fftw(benchmark::State& state)
{
    const int width = kSize.width;
    const int height = kSize.height;
    const int half = width / 2 + 1;
    std::vector<float> image(std::size_t(width) * height);
    std::vector<std::complex<float>> page(std::size_t(half) * height);
    std::vector<std::complex<float>> scan(page.size());
    auto* imageData = image.data();
    auto* scanData = reinterpret_cast<fftwf_complex*>(scan.data());
    const fftwf_plan forward = fftwf_plan_dft_r2c_2d(height, width, imageData, scanData, FFTW_MEASURE);
    const fftwf_plan backward = fftwf_plan_dft_c2r_2d(height, width, scanData, imageData, FFTW_MEASURE);
    cv::Mat window;
    cv::createHanningWindow(window, kSize, CV_32F);
    const auto load = [&](const cv::Mat& from) {
        const cv::Mat windowed = from.mul(window);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image[std::size_t(y) * width + x] = windowed.at<float>(y, x);
    };
    load(Noise(1));
    fftwf_execute(forward);
    page = scan;
    const cv::Mat noise = Noise(2);
    for (auto _ : state) {
        load(noise);
        fftwf_execute(forward);
        for (std::size_t i = 0; i < scan.size(); ++i) {
            const std::complex<float> cross = page[i] * std::conj(scan[i]);
            scan[i] = cross / (std::abs(cross) + 1e-9f);
        }
        fftwf_execute(backward);
        benchmark::DoNotOptimize(image.data());
    }
    fftwf_destroy_plan(forward);
    fftwf_destroy_plan(backward);
}
BENCHMARK(Fftw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
