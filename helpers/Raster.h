#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillory::helpers {

// An 8-bit image with its rows top-down and unpadded: 3 bytes a pixel (red, green, blue) or 1 (grey).
struct Raster {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
};

// The image reduced to ceil(width / factor) x ceil(height / factor): each pixel the rounded mean of its
// factor x factor block, the blocks counted from the bottom left as DjVu places a background, so that those of
// the right column and the top row average the pixels they have.
Raster ReduceByBlocks(const Raster& image, int factor);

// The image as viewers show it when it is stored in `orientation` (1 to 8, as EXIF numbers them: 6 is
// turned a quarter clockwise to be upright); an upright one as it is, without a copy.
Raster Upright(Raster stored, int orientation);

// The fewest bytes of a file that c44 reads.
inline constexpr std::size_t kSmallestPnm = 16;

// The header of the image as a binary PPM (colour) or PGM (grey) file; the pixels follow it as they are.
// Blanks between the sizes make the file of a tiny image kSmallestPnm bytes long.
std::string PnmHeader(const Raster& image);

}  // namespace quillory::helpers
