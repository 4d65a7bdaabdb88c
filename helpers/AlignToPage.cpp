#include "AlignToPage.h"

#include "LoadRaster.h"

#include "align/AlignScan.h"
#include "align/ResampleScan.h"

#include <opencv2/core/utility.hpp>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quillory::helpers {

namespace {

align::Image Taken(Raster& raster)
{
    return {raster.width, raster.height, raster.channels, std::move(raster.pixels)};
}

Raster Taken(align::Image& image)
{
    return {image.width, image.height, image.channels, std::move(image.pixels)};
}

// A raw PBM (P4, as djvupagemask and ddjvu write a page's mask) read straight into grey levels, 0 where the
// mask is black: many times faster than the general loader on a page's 9 million pixels. Nothing for any other
// file, or one cut short.
std::optional<align::Image> ReadRawPbm(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || std::fgetc(file.get()) != 'P' || std::fgetc(file.get()) != '4')
        return std::nullopt;
    int sides[2] {};
    for (int& side : sides) {
        int c = std::fgetc(file.get());
        while (c == '#' || std::isspace(c)) {
            if (c == '#')
                while (c != '\n' && c != EOF)
                    c = std::fgetc(file.get());
            c = std::fgetc(file.get());
        }
        for (; std::isdigit(c) && side < 1000000; c = std::fgetc(file.get()))
            side = side * 10 + (c - '0');
        if (side <= 0 || side >= 1000000 || !std::isspace(c))
            return std::nullopt;
    }
    const auto [width, height] = sides;
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    std::vector<std::uint8_t> bits(rowBytes * std::size_t(height));
    if (std::fread(bits.data(), 1, bits.size(), file.get()) != bits.size())
        return std::nullopt;
    align::Image image {width, height, 1, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height))};
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bits.data() + std::size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x)
            *out++ = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
    }
    return image;
}

}  // namespace

Placement AlignToPage(Raster& scan, const std::string& maskPath, double scanPerPage, int factor)
{
    std::optional<align::Image> raw = ReadRawPbm(maskPath);
    if (!raw) {
        LoadedRaster mask = LoadRaster(maskPath);
        if (mask.outcome != LoadOutcome::Loaded) {
            std::fprintf(stderr, "fi_c44: the page's mask \"%s\" cannot be read\n", maskPath.c_str());
            return Placement::MaskUnreadable;
        }
        raw = Taken(mask.raster);
    }
    // Convert runs one encoder a core.
    cv::setNumThreads(1);
    const align::Image page = std::move(*raw);
    align::Image image = Taken(scan);
    const align::Alignment found = align::AlignScan(page, image, scanPerPage);
    if (found.confidence < align::kMinimumConfidence) {
        std::fprintf(
            stderr, "fi_c44: not aligned: confidence %.1f, below %.1f\n", found.confidence, align::kMinimumConfidence);
        scan = Taken(image);
        return Placement::NoMatch;
    }
    const align::Point shift = CentreShift(found.scanToPage, image.width, image.height, page.width, page.height);
    std::fprintf(stderr, "fi_c44: aligned: shift %.2f %.2f turn %.3f scale %.5f confidence %.1f%s\n", shift.x, shift.y,
        found.scanToPage.turnDegrees, found.scanToPage.scale, found.confidence,
        found.perspective ? " perspective" : "");
    if (found.unaligned)
        std::fputs(
            "fi_c44: warning: the scan is placed as it is: the transform found matched its page worse\n", stderr);
    align::Image pic = ResampleWarpedToPic(image, found.map, page.width, page.height, factor);
    scan = Taken(pic);
    return Placement::Aligned;
}

}  // namespace quillory::helpers
