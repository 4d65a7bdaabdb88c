#include "images/ImageSize.h"

#include "ImageOrientation.h"
#include "images/ImageHeader.h"

#include <FreeImage.h>
#include <stb/stb_image.h>
#include <tiffio.h>

#include <filesystem>
#include <utility>

namespace quillory {

std::optional<ImageSize> ReadImageSize(const std::string& path)
{
    static const bool tiffQuiet = [] {  // libtiff warns on stderr about every tag FreeImage does not know
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
        return true;
    }();
    (void)tiffQuiet;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;  // a FIFO's reader would wait for a writer
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path.c_str());
    // A format without a header-only load would be decoded whole.
    if (format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format) && FreeImage_FIFSupportsNoPixels(format)) {
        if (FIBITMAP* header = FreeImage_Load(format, path.c_str(), FIF_LOAD_NOPIXELS)) {
            ImageSize size {int(FreeImage_GetWidth(header)), int(FreeImage_GetHeight(header))};
            if (helpers::SwapsSides(helpers::StoredOrientation(header, format, path)))
                std::swap(size.width, size.height);
            FreeImage_Unload(header);
            return size;
        }
    }
    if (std::optional<ImageHeader> header = ReadImageHeader(path))
        return ImageSize {header->width, header->height};
    ImageSize size;
    int channels = 0;
    if (stbi_info(path.c_str(), &size.width, &size.height, &channels))
        return size;
    return std::nullopt;
}

}  // namespace quillory
