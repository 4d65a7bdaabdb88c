#pragma once

#include <cstdint>
#include <vector>

namespace quillory::align {

// An 8-bit image with its rows top-down and unpadded: 3 bytes a pixel (red, green, blue) or 1 (grey).
struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace quillory::align
