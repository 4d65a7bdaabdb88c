// What the best mask could give a page: the background PSNR (RGB, values 0-1, over the pixels that are not text)
// of the page drawn from its scan without noise, each pic pixel standing for its FACTOR x FACTOR block counted
// from the page's bottom left, against the clean page; first with the scan's own pixels (what the plain pic
// holds), then with each pic pixel given the value of the scan pixel, within REACH pic pixels of it, nearest to
// the clean page's mean over that block's pixels that are not text. A mask only lets the encoder fill a pixel
// from pixels near it, so no mask of that reach can put a colour nearer the clean page there than the second
// figure, whatever the encoder: where every pixel near holds a line's blur, the tint is lost to every pic.
// Prints "SCAN BEST" for the page, then "LABEL SCAN BEST" for each label of AREAS (its rectangles together).
// Usage: mask_ceiling SCAN CLEAN TEXT FACTOR REACH [AREAS]   (SCAN: the page blurred and reduced, no noise;
//        TEXT: a PBM, black = text; AREAS: lines "LABEL X Y W H" in page pixels)
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Area {
    std::string label;
    cv::Rect rect;
};

struct Error {
    double squares = 0;
    double pixels = 0;

    double Psnr() const { return 10 * std::log10(pixels * 3 / squares); }
};

std::vector<Area> ReadAreas(const char* path)
{
    std::vector<Area> areas;
    std::ifstream in(path);
    Area area;
    int x = 0, y = 0, w = 0, h = 0;
    while (in >> area.label >> x >> y >> w >> h) {
        area.rect = cv::Rect(x, y, w, h);
        areas.push_back(area);
    }
    return areas;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fputs("usage: mask_ceiling SCAN CLEAN TEXT FACTOR REACH [AREAS]\n", stderr);
        return 2;
    }
    const cv::Mat scan = cv::imread(argv[1], cv::IMREAD_COLOR), clean = cv::imread(argv[2], cv::IMREAD_COLOR);
    const cv::Mat text = cv::imread(argv[3], cv::IMREAD_GRAYSCALE);
    const int factor = std::atoi(argv[4]), reach = std::atoi(argv[5]);
    const std::vector<Area> areas = argc == 7 ? ReadAreas(argv[6]) : std::vector<Area> {};
    const int width = clean.cols, height = clean.rows, picWidth = (width + factor - 1) / factor,
              picHeight = (height + factor - 1) / factor;
    if (scan.empty() || clean.empty() || text.size() != clean.size() || factor < 1 || reach < 0
        || scan.cols != picWidth || scan.rows != picHeight) {
        std::fputs("mask_ceiling: the images cannot be read or do not fit each other at that factor\n", stderr);
        return 1;
    }
    auto picRow = [&](int y) { return picHeight - 1 - (height - 1 - y) / factor; };

    // The clean page's mean over each block's pixels that are not text (the scan's own where all are text).
    cv::Mat wanted(picHeight, picWidth, CV_64FC3, cv::Scalar::all(0)), counts(picHeight, picWidth, CV_64F, 0.0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (text.at<uchar>(y, x) >= 128) {
                wanted.at<cv::Vec3d>(picRow(y), x / factor) += cv::Vec3d(clean.at<cv::Vec3b>(y, x));
                counts.at<double>(picRow(y), x / factor) += 1;
            }
    cv::Mat own;
    scan.convertTo(own, CV_64FC3);
    cv::Mat best(picHeight, picWidth, CV_64FC3);
    for (int y = 0; y < picHeight; ++y)
        for (int x = 0; x < picWidth; ++x) {
            const double count = counts.at<double>(y, x);
            const cv::Vec3d target = count > 0 ? wanted.at<cv::Vec3d>(y, x) / count : own.at<cv::Vec3d>(y, x);
            double nearest = -1;
            for (int v = std::max(0, y - reach); v <= std::min(picHeight - 1, y + reach); ++v)
                for (int u = std::max(0, x - reach); u <= std::min(picWidth - 1, x + reach); ++u) {
                    const double distance = cv::norm(own.at<cv::Vec3d>(v, u) - target);
                    if (nearest < 0 || distance < nearest)
                        nearest = distance, best.at<cv::Vec3d>(y, x) = own.at<cv::Vec3d>(v, u);
                }
        }

    std::vector<std::string> labels;
    std::vector<std::size_t> groupOf;  // of each area
    for (const Area& area : areas) {
        const auto found = std::find(labels.begin(), labels.end(), area.label);
        groupOf.push_back(std::size_t(found - labels.begin()));
        if (found == labels.end())
            labels.push_back(area.label);
    }
    std::vector<Error> ownErrors(labels.size() + 1), bestErrors(labels.size() + 1);  // the page last
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (text.at<uchar>(y, x) < 128)
                continue;
            const cv::Vec3d page(clean.at<cv::Vec3b>(y, x));
            const double ownSquares = std::pow(cv::norm(own.at<cv::Vec3d>(picRow(y), x / factor) - page) / 255, 2);
            const double bestSquares = std::pow(cv::norm(best.at<cv::Vec3d>(picRow(y), x / factor) - page) / 255, 2);
            std::vector<std::size_t> groups {labels.size()};
            for (std::size_t i = 0; i < areas.size(); ++i)
                if (areas[i].rect.contains(cv::Point(x, y))
                    && std::find(groups.begin(), groups.end(), groupOf[i]) == groups.end())
                    groups.push_back(groupOf[i]);
            for (std::size_t group : groups) {
                ownErrors[group].squares += ownSquares, ownErrors[group].pixels += 1;
                bestErrors[group].squares += bestSquares, bestErrors[group].pixels += 1;
            }
        }
    std::printf("%.2f %.2f\n", ownErrors.back().Psnr(), bestErrors.back().Psnr());
    for (std::size_t group = 0; group < labels.size(); ++group)
        std::printf("%s %.2f %.2f\n", labels[group].c_str(), ownErrors[group].Psnr(), bestErrors[group].Psnr());
    return 0;
}
