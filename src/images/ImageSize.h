#pragma once

#include <optional>
#include <string>

namespace quillory {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The width and height of an image file as the encoder loads it, read from its header where the format
// allows (FreeImage; stb_image for what FreeImage refuses, such as BMPs with V4 or V5 headers). Nothing
// when neither can read it, or `path` is not a regular file. The sizes are the upright image's, turned by its
// EXIF or TIFF orientation as fi_c44 turns it.
std::optional<ImageSize> ReadImageSize(const std::string& path);

}  // namespace quillory
