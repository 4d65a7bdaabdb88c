/*
 * Recognises run-length compressed BMPs from their first bytes and unpacks them into 8-bit palette
 * bitmaps. The loader reads the whole file, takes the sizes, palette and pixel offset from fixed
 * header positions, and hands the bytes from that offset on to a decoder that writes palette
 * indexes row by row. It takes the header kind and compression as already checked, so the
 * recogniser has to accept the file first. Data that ends early still yields a bitmap, with the
 * flag set.
 */
#include "BmpRle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quillory::helpers {

namespace {

constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::int64_t kLargestSide = 1 << 16;

// Puts the last byte in the highest place: the bytes 28 01 (hex) give 0x0128, or 296. The caller
// must have checked that `size` bytes are there.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

std::string Head(const std::string& path, std::size_t size)
{
    std::string head(size, '\0');
    std::ifstream file(path, std::ios::binary);
    return file.read(head.data(), std::streamsize(size)) ? head : std::string();
}

// Fills the bitmap's rows, bottom-up as the file keeps them, from the RLE data; false when the data ends
// before its end-of-bitmap code or the last row.
bool Decode(const std::string& data, bool fourBits, FIBITMAP* bitmap)
{
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    int x = 0;
    int y = 0;
    std::size_t at = 0;
    auto put = [&](std::uint8_t index) {
        // Pixels past the right edge are dropped but still move x, which the final check relies
        // on.
        if (x < width && y < height)
            FreeImage_GetScanLine(bitmap, y)[x] = index;
        ++x;
    };
    while (at + 2 <= data.size() && y < height) {
        const std::uint8_t count = std::uint8_t(data[at]);
        const std::uint8_t value = std::uint8_t(data[at + 1]);
        at += 2;
        if (count > 0) {  // a run: one index, or two alternating ones
            // In 4-bit data a count of 5 with the value 0x3A writes 3, 10, 3, 10, 3.
            for (int i = 0; i < count; ++i)
                put(fourBits ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
        } else if (value == 0) {  // end of the row
            x = 0;
            ++y;
        } else if (value == 1) {  // end of the bitmap
            return true;
        } else if (value == 2) {  // a move right and up
            if (at + 2 > data.size())
                return false;
            x += std::uint8_t(data[at]);
            y += std::uint8_t(data[at + 1]);
            at += 2;
        } else {  // `value` indexes as they are, padded to an even byte count
            // Five 4-bit indexes take 3 bytes, and the padding added after the loop makes the step
            // 4.
            const std::size_t bytes = fourBits ? (value + 1u) / 2 : value;
            if (at + bytes > data.size())
                return false;
            for (int i = 0; i < value; ++i) {
                const std::uint8_t byte = std::uint8_t(data[at + std::size_t(fourBits ? i / 2 : i)]);
                put(fourBits ? (i % 2 == 0 ? byte >> 4 : byte & 15) : byte);
            }
            at += bytes + bytes % 2;
        }
    }
    // Data may stop without the end code once the last row is full: with 10 rows, y = 9 passes
    // only if x has reached the width.
    return y >= height - 1 && (y >= height || x >= width);
}

}  // namespace

bool IsRleBmp(const std::string& path)
{
    const std::string head = Head(path, 34);
    // 34 bytes reach just past the compression field at 30; a shorter file gives an empty head and
    // fails here.
    if (head.size() != 34 || head.compare(0, 2, "BM") != 0 || LittleEndian(head, 14, 4) != kInfoHeader)
        return false;
    const std::uint32_t compression = LittleEndian(head, 30, 4);
    const std::uint32_t bitsPerPixel = LittleEndian(head, 28, 2);
    return (compression == kRle8 && bitsPerPixel == 8) || (compression == kRle4 && bitsPerPixel == 4);
}

Bitmap LoadRleBmp(const std::string& path, bool& cutShort)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() < 14 + kInfoHeader)
        return nullptr;
    // Read as signed, so a top-down height such as -100 stays negative and is refused below.
    const std::int64_t width = std::int32_t(LittleEndian(bytes, 18, 4));
    const std::int64_t height = std::int32_t(LittleEndian(bytes, 22, 4));
    const bool fourBits = LittleEndian(bytes, 30, 4) == kRle4;
    const std::uint32_t pixelsAt = LittleEndian(bytes, 10, 4);
    // Zero colours used means the full palette; the cap at 256 keeps the copy inside an 8-bit
    // bitmap's palette.
    const std::uint32_t paletteSize = std::min<std::uint32_t>(
        LittleEndian(bytes, 46, 4) == 0 ? (fourBits ? 16 : 256) : LittleEndian(bytes, 46, 4), 256);
    // The offset check also keeps the substr below from throwing.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || pixelsAt > bytes.size()
        || 14 + kInfoHeader + 4 * std::size_t(paletteSize) > bytes.size())
        return nullptr;  // an RLE bitmap is always stored bottom-up
    Bitmap bitmap(FreeImage_Allocate(int(width), int(height), 8));
    if (!bitmap)
        return nullptr;
    RGBQUAD* palette = FreeImage_GetPalette(bitmap.get());
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
        const std::size_t entry = 14 + kInfoHeader + 4 * std::size_t(i);
        palette[i].rgbBlue = BYTE(bytes[entry]);
        palette[i].rgbGreen = BYTE(bytes[entry + 1]);
        palette[i].rgbRed = BYTE(bytes[entry + 2]);
    }
    for (unsigned y = 0; y < unsigned(height); ++y)
        std::fill_n(FreeImage_GetScanLine(bitmap.get(), int(y)), width, BYTE(0));
    cutShort = !Decode(bytes.substr(pixelsAt), fourBits, bitmap.get());
    return bitmap;
}

}  // namespace quillory::helpers
