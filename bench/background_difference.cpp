// How far a rendered page's background is from the clean page, over the pixels that are not text: the PSNR
// (RGB, values 0-1) and the mean CIEDE2000 colour difference (sRGB, D65), on the whole page and on each named
// area. Prints "PSNR DE" for the page, then "LABEL DE SQUARES PIXELS" for each area (the sum of its squared RGB
// differences and the number of its pixels that are not text, so that areas can be added up).
// Usage: background_difference RENDERED CLEAN TEXT [AREAS]   (TEXT: a PBM, black = text; AREAS: lines
//        "LABEL X Y W H" in page pixels)
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

namespace {

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// CIEDE2000 (Sharma, Wu and Dalal's formulation), kL = kC = kH = 1.
double Ciede2000(const cv::Vec3f& one, const cv::Vec3f& two)
{
    const double l1 = one[0], a1 = one[1], b1 = one[2], l2 = two[0], a2 = two[1], b2 = two[2];
    const double c = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double c7 = std::pow(c, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double ap1 = (1 + g) * a1, ap2 = (1 + g) * a2;
    const double cp1 = std::hypot(ap1, b1), cp2 = std::hypot(ap2, b2);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(b1, ap1), hp2 = hue(b2, ap2);
    const double dl = l2 - l1, dc = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));
    const double lm = (l1 + l2) / 2, cm = (cp1 + cp2) / 2;
    double hm = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            hm = (hp1 + hp2) / 2;
        else
            hm = hp1 + hp2 < 360 ? (hp1 + hp2 + 360) / 2 : (hp1 + hp2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hm - 30)) + 0.24 * std::cos(Radians(2 * hm))
        + 0.32 * std::cos(Radians(3 * hm + 6)) - 0.20 * std::cos(Radians(4 * hm - 63));
    const double theta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double cm7 = std::pow(cm, 7);
    const double rc = 2 * std::sqrt(cm7 / (cm7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
    const double sc = 1 + 0.045 * cm, sh = 1 + 0.015 * cm * t;
    const double rt = -std::sin(Radians(2 * theta)) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) + rt * (dc / sc) * (dH / sh));
}

cv::Mat Lab(const cv::Mat& bgr)
{
    cv::Mat unit, lab;
    bgr.convertTo(unit, CV_32FC3, 1.0 / 255);
    cv::cvtColor(unit, lab, cv::COLOR_BGR2Lab);
    return lab;
}

struct Sums {
    double squares = 0;  // of the RGB differences, values 0-1
    double differences = 0;  // CIEDE2000
    long pixels = 0;
};

Sums Measure(const cv::Mat& rendered, const cv::Mat& clean, const cv::Mat& renderedLab, const cv::Mat& cleanLab,
    const cv::Mat& text, cv::Rect area)
{
    Sums sums;
    area &= cv::Rect(0, 0, clean.cols, clean.rows);
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (text.at<std::uint8_t>(y, x) < 128)
                continue;
            const cv::Vec3b r = rendered.at<cv::Vec3b>(y, x), c = clean.at<cv::Vec3b>(y, x);
            for (int i = 0; i < 3; ++i)
                sums.squares += std::pow((r[i] - c[i]) / 255.0, 2);
            sums.differences += Ciede2000(renderedLab.at<cv::Vec3f>(y, x), cleanLab.at<cv::Vec3f>(y, x));
            ++sums.pixels;
        }
    }
    return sums;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fputs("usage: background_difference RENDERED CLEAN TEXT [AREAS]\n", stderr);
        return 2;
    }
    const cv::Mat rendered = cv::imread(argv[1], cv::IMREAD_COLOR);
    const cv::Mat clean = cv::imread(argv[2], cv::IMREAD_COLOR);
    const cv::Mat text = cv::imread(argv[3], cv::IMREAD_GRAYSCALE);
    if (rendered.empty() || clean.empty() || text.empty() || rendered.size() != clean.size()
        || text.size() != clean.size()) {
        std::fputs("background_difference: the three images must be read and of one size\n", stderr);
        return 1;
    }
    const cv::Mat renderedLab = Lab(rendered), cleanLab = Lab(clean);
    const Sums page = Measure(rendered, clean, renderedLab, cleanLab, text, {0, 0, clean.cols, clean.rows});
    const double mse = page.squares / (3.0 * double(page.pixels));
    std::printf("%.2f %.3f\n", mse > 0 ? 10 * std::log10(1 / mse) : 99.0, page.differences / double(page.pixels));
    if (argc == 5) {
        std::ifstream areas(argv[4]);
        std::string label;
        cv::Rect area;
        while (areas >> label >> area.x >> area.y >> area.width >> area.height) {
            const Sums sums = Measure(rendered, clean, renderedLab, cleanLab, text, area);
            std::printf("%s %.3f %.6g %ld\n", label.c_str(), sums.pixels ? sums.differences / double(sums.pixels) : 0.0,
                sums.squares, sums.pixels);
        }
    }
    return 0;
}
