/*
 * Picks the source of the orientation by format: a JPEG's comes from the metadata of the loaded
 * bitmap, a TIFF's from the file, opened again by path. So `loaded` may be null for a TIFF, as
 * LoadRaster passes it.
 */
#include "ImageOrientation.h"

#include <tiffio.h>

namespace quillory::helpers {

namespace {

int InRange(int orientation)
{
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

int ExifOrientation(FIBITMAP* loaded)
{
    FITAG* tag = nullptr;
    // The value is read through a WORD pointer below, so its type and count must be checked first.
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, loaded, "Orientation", &tag) || FreeImage_GetTagType(tag) != FIDT_SHORT
        || FreeImage_GetTagCount(tag) < 1)
        return 1;
    return InRange(*static_cast<const WORD*>(FreeImage_GetTagValue(tag)));
}

int TiffOrientation(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");  // its first directory
    if (tiff == nullptr)
        return 1;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFClose(tiff);
    return InRange(orientation);
}

}  // namespace

int StoredOrientation(FIBITMAP* loaded, FREE_IMAGE_FORMAT format, const std::string& path)
{
    if (format == FIF_JPEG)
        return ExifOrientation(loaded);
    return format == FIF_TIFF ? TiffOrientation(path) : 1;
}

}  // namespace quillory::helpers
