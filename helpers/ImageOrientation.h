#pragma once

// How a scan is stored against how viewers show it: the EXIF orientation of a JPEG, the Orientation tag of a
// TIFF's first directory.

#include <FreeImage.h>

#include <string>

namespace quillory::helpers {

// The orientation (1 to 8, as EXIF and TIFF number them) of an image that FreeImage loaded (with or without
// its pixels) from `path` in `format`; 1 for none, another format, or a value out of range.
int StoredOrientation(FIBITMAP* loaded, FREE_IMAGE_FORMAT format, const std::string& path);

// True for the orientations 5 to 8: the upright image's width is the stored height.
inline bool SwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

}  // namespace quillory::helpers
