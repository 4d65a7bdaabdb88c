#pragma once

// Whether a message that FreeImage (or libtiff under it) gives while it loads an image means that pixels of
// the image could not be read, so that the loaded bitmap holds filler where the picture should be.

#include <FreeImage.h>

#include <string>
#include <string_view>

namespace quillory::helpers {

// True for the messages of a cut-short or damaged file: libjpeg's "Premature end of JPEG file" and its corrupt
// entropy data, libpng's read errors and missing image data, GIF's and BMP's early end of data, libtiff's
// read errors of strips. Harmless
// warnings (unknown markers or chunks, extra bytes after the image) are not among them.
bool MeansLostPixels(FREE_IMAGE_FORMAT format, std::string_view message);

// True for an uncompressed BMP file that ends before its last row of pixels, which FreeImage reads without a
// word (the rows it lacks stay black).
bool IsCutShortBmp(const std::string& path);

// True for a binary PBM, PGM or PPM file (P4, P5, P6) shorter than its header's size and depth need.
bool IsCutShortPnm(const std::string& path);

}  // namespace quillory::helpers
