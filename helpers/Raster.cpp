/*
 * Shrinks an 8-bit image by averaging blocks, turns a stored image upright and writes the PNM
 * header that goes before its pixels. All of it relies on rows that are top-down and unpadded, so
 * a pixel's offset is (row * width + column) * channels.
 */
#include "Raster.h"

#include <algorithm>
#include <utility>

namespace quillory::helpers {

namespace {

// The stored column and row of the pixel that a stored image of `width` x `height` shows at (x, y) upright.
std::pair<int, int> StoredPixel(int orientation, int x, int y, int width, int height)
{
    // Orientations 5 to 8 swap the axes, so x then runs along the stored height. For a stored 4 x
    // 3 image in orientation 6, upright (0, 0) comes from column 0, row 2: the bottom left corner
    // moves to the top left.
    switch (orientation) {
    case 2:
        return {width - 1 - x, y};
    case 3:
        return {width - 1 - x, height - 1 - y};
    case 4:
        return {x, height - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {y, height - 1 - x};
    case 7:
        return {width - 1 - y, height - 1 - x};
    case 8:
        return {width - 1 - y, x};
    default:
        return {x, y};
    }
}

}  // namespace

Raster ReduceByBlocks(const Raster& image, int factor)
{
    Raster reduced;
    reduced.width = (image.width + factor - 1) / factor;
    reduced.height = (image.height + factor - 1) / factor;
    reduced.channels = image.channels;
    reduced.pixels.resize(std::size_t(reduced.width) * std::size_t(reduced.height) * std::size_t(image.channels));

    const std::size_t rowBytes = std::size_t(image.width) * std::size_t(image.channels);
    // One row of blocks is summed at a time, a sum for each block and channel, so the image is
    // read once in row order.
    std::vector<std::uint64_t> sums(std::size_t(reduced.width) * std::size_t(image.channels));
    std::uint8_t* out = reduced.pixels.data();
    // Rows of blocks are counted from the bottom, as DjVu places a background: the top row is the partial one.
    for (int blockEnd = image.height - factor * (reduced.height - 1); blockEnd <= image.height; blockEnd += factor) {
        // With height 10 and factor 4, blockEnd runs 2, 6, 10: the top block would start at -2 and
        // is cut to rows 0 and 1.
        const int blockTop = std::max(0, blockEnd - factor);
        const int blockRows = blockEnd - blockTop;
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = blockTop; y < blockEnd; ++y) {
            const std::uint8_t* row = image.pixels.data() + std::size_t(y) * rowBytes;
            for (int x = 0; x < image.width; ++x)
                for (int c = 0; c < image.channels; ++c)
                    sums[std::size_t(x / factor * image.channels + c)] += row[x * image.channels + c];
        }
        for (int blockX = 0; blockX < reduced.width; ++blockX) {
            const int blockColumns = std::min(factor, image.width - blockX * factor);
            const std::uint64_t count = std::uint64_t(blockRows) * std::uint64_t(blockColumns);
            // Adding half the count rounds to nearest, halves up: a sum of 10 over 4 pixels gives
            // 12 / 4 = 3.
            for (int c = 0; c < image.channels; ++c)
                *out++ = std::uint8_t((sums[std::size_t(blockX * image.channels + c)] + count / 2) / count);
        }
    }
    return reduced;
}

Raster Upright(Raster stored, int orientation)
{
    if (orientation < 2 || orientation > 8)
        return stored;
    const bool swapped = orientation >= 5;
    Raster upright {
        swapped ? stored.height : stored.width, swapped ? stored.width : stored.height, stored.channels, {}};
    upright.pixels.resize(stored.pixels.size());
    std::uint8_t* out = upright.pixels.data();
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) {
            // The lookup goes from upright to stored pixel, so `out` is filled in order without
            // gaps; it needs the stored sizes, not the upright ones.
            const auto [column, row] = StoredPixel(orientation, x, y, stored.width, stored.height);
            const std::size_t at
                = (std::size_t(row) * std::size_t(stored.width) + std::size_t(column)) * std::size_t(stored.channels);
            out = std::copy_n(stored.pixels.data() + at, stored.channels, out);
        }
    return upright;
}

std::string PnmHeader(const Raster& image)
{
    const std::string width = std::to_string(image.width);
    const std::string height = std::to_string(image.height) + "\n255\n";
    const std::size_t pixelBytes = std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.channels);
    // c44 reads the first 16 bytes of a file to tell its kind: a tiny image gets blanks between its sizes.
    const std::size_t unpadded = 3 + width.size() + 1 + height.size() + pixelBytes;
    // The one separating blank is already in `unpadded`, hence the 1 added back. A 1 x 1 grey
    // image counts 3 + 1 + 1 + 6 + 1 = 12 bytes and gets 5 blanks, which makes 16.
    const std::size_t blanks = unpadded < kSmallestPnm ? 1 + kSmallestPnm - unpadded : 1;
    return (image.channels == 3 ? "P6\n" : "P5\n") + width + std::string(blanks, ' ') + height;
}

}  // namespace quillory::helpers
