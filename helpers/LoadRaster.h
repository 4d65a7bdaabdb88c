#pragma once

#include "Raster.h"

#include <string>

namespace quillory::helpers {

enum class LoadOutcome {
    Loaded,
    UnknownFormat,  // neither the content nor the name tells a format FreeImage can read
    Unreadable,  // the file could not be loaded
    NotBitmap,  // floating-point, complex or 32-bit integer samples
    WrongDepth,  // a bitmap that cannot be made 24-bit colour or 8-bit greyscale
};

struct LoadedRaster {
    LoadOutcome outcome = LoadOutcome::Unreadable;
    Raster raster;
    int frames = 1;  // of a multi-page TIFF or an animated GIF, whose first is loaded
    bool cutShort = false;  // pixels were lost, as a reader of fi_c44's own found
};

// Loads an image with FreeImage (BMPs with V3 to V5 headers with stb_image, RLE BMPs with BmpRle, the TIFFs of
// TiffRaster with libtiff) and makes it 24-bit colour, or
// 8-bit grey when it is grey (MakeEncodable), turned upright by its EXIF or TIFF orientation. A 32-bit BMP whose alpha
// bytes are all 0 is opaque, as Windows writes it.
LoadedRaster LoadRaster(const std::string& path);

}  // namespace quillory::helpers
