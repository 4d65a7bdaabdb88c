#pragma once

#include "Bitmap.h"

#include <string>

namespace quillory::helpers {

// True for a BMP of a 40-byte info header whose pixels are RLE8 or RLE4 compressed.
bool IsRleBmp(const std::string& path);

// Such a BMP as an 8-bit palette bitmap; pixels that a delta skips take the palette's first colour. Nothing
// when the file cannot be read; `cutShort` is set when its data ends before the last row.
Bitmap LoadRleBmp(const std::string& path, bool& cutShort);

}  // namespace quillory::helpers
