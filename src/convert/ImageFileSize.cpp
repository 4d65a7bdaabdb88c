/*
 * Measures an image through FreeImage alone: finds the format, loads the file's header as a
 * bitmap, takes its two sides and frees it.
 */
#include "convert/ImageFileSize.h"

#include <FreeImage.h>

namespace quillory {

std::optional<ImageFileSize> ReadImageFileSize(const std::string& path)
{
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return std::nullopt;
    FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), FIF_LOAD_NOPIXELS);
    if (bitmap == nullptr)
        return std::nullopt;
    // The sides are copied out first, since unloading ends the bitmap's life.
    ImageFileSize size {int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap))};
    FreeImage_Unload(bitmap);
    return size;
}

}  // namespace quillory
