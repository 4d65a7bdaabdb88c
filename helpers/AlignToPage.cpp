/*
 * Reads the page's mask, has AlignScan look for the transform between scan and page, and replaces
 * the scan with the resampled pic when the confidence suffices. Pixels are moved, not copied,
 * between Raster and align::Image, so the caller's scan has none while the search runs, and both
 * later returns first put an image back into it.
 */
#include "AlignToPage.h"

#include "LoadRaster.h"

#include "align/AlignScan.h"
#include "align/RawPbm.h"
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

// Only the pixels move: the source keeps its sizes over an emptied vector.
align::Image Taken(Raster& raster)
{
    return {raster.width, raster.height, raster.channels, std::move(raster.pixels)};
}

Raster Taken(align::Image& image)
{
    return {image.width, image.height, image.channels, std::move(image.pixels)};
}

}  // namespace

Placement AlignToPage(Raster& scan, const std::string& maskPath, double scanPerPage, int factor)
{
    // The raw PBM reader goes first; a mask it returns nothing for is tried with the general
    // loader.
    std::optional<align::Image> raw = align::ReadRawPbm(maskPath);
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
    // A confidence equal to the minimum still passes.
    if (found.confidence < align::kMinimumConfidence) {
        std::fprintf(
            stderr, "fi_c44: not aligned: confidence %.1f, below %.1f\n", found.confidence, align::kMinimumConfidence);
        scan = Taken(image);
        return Placement::NoMatch;
    }
    // Reported in pixels of the full-size page: `factor` enters only at the resampling below.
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
