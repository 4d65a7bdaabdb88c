#pragma once

#include <optional>
#include <string>

namespace quillory {

struct ImageFileSize {
    int width = 0;
    int height = 0;
};

// The pixel size of an image file that FreeImage reads, from its header where the format allows; nothing
// when the file cannot be read as an image.
std::optional<ImageFileSize> ReadImageFileSize(const std::string& path);

}  // namespace quillory
