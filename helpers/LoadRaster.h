#pragma once

#include "Raster.h"

#include <optional>
#include <string>

namespace quillory::helpers {

enum class LoadOutcome {
    Loaded,
    UnknownFormat,  // neither the content nor the name tells a format FreeImage can read
    Unreadable,  // the file could not be loaded
    NotBitmap,  // floating-point, complex or 32-bit integer samples
    WrongDepth,  // a bitmap that cannot be made 24-bit colour or 8-bit greyscale
};

struct RasterSize {
    int width = 0;
    int height = 0;
};

struct LoadedRaster {
    LoadOutcome outcome = LoadOutcome::Unreadable;
    Raster raster;
    int sourceWidth = 0;  // of the image as loaded, before any resampling
};

// Loads an image with FreeImage (BMPs with V3 to V5 headers with stb_image) and makes it 24-bit colour, or
// 8-bit grey when it is grey (MakeEncodable). With `size`, the image is resampled to exactly that size.
LoadedRaster LoadRaster(const std::string& path, std::optional<RasterSize> size = std::nullopt);

}  // namespace quillory::helpers
