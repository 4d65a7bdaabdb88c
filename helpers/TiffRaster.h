#pragma once

// The TIFFs that FreeImage reads wrongly or not at all, read with libtiff: grey with alpha, associated
// (premultiplied) alpha, CMYK with alpha, and floating-point samples (0 to 1, as ImageMagick writes them).

#include "Raster.h"

#include <optional>
#include <string>

namespace quillory::helpers {

// True for a TIFF whose first image is of one of those kinds and stored in strips of interleaved samples.
bool NeedsOwnTiffReading(const std::string& path);

struct TiffReading {
    Raster raster;  // 8-bit grey or colour, laid over white, as stored (not yet turned upright)
    bool cutShort = false;  // a row could not be read
};

// The first image of such a TIFF; nothing when libtiff cannot open it.
std::optional<TiffReading> ReadTiffRaster(const std::string& path);

}  // namespace quillory::helpers
