#pragma once

#include "Raster.h"

#include <string>

namespace quillory::helpers {

enum class LoadOutcome {
    Loaded,
    UnknownFormat,  // neither the content nor the name tells a format FreeImage can read
    Unreadable,  // FreeImage could not load the file
    NotBitmap,  // not a FIT_BITMAP image (16-bit or floating-point samples)
    WrongDepth,  // neither 24-bit colour nor 8-bit greyscale
};

struct LoadedRaster {
    LoadOutcome outcome = LoadOutcome::Unreadable;
    Raster raster;
};

// Loads an image with FreeImage: 24-bit colour as RGB, 8-bit images whose palette is all grey as grey
// through the palette.
LoadedRaster LoadRaster(const std::string& path);

}  // namespace quillory::helpers
