/*
 * Finds lost pixels in two ways. One matches a loader's message against known fragments for its
 * format. The other needs no loader: for binary PNM and uncompressed BMP files it works out from
 * the header where the pixels start and how many bytes the rows take, then compares that with the
 * file's size. A header that cannot be read, or a kind not covered, gives false, so false does not
 * prove that a file is whole.
 */
#include "LostPixels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace quillory::helpers {

namespace {

// Parts of the messages that mean lost pixels, by format; a TIFF's are libtiff's errors.
constexpr std::array kLostPixelMessages = {
    std::pair {FIF_JPEG, std::string_view("Premature end of JPEG file")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: premature end of data segment")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: bad Huffman code")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: bad arithmetic code")},
    std::pair {FIF_JPEG, std::string_view("Corrupt JPEG data: found marker")},
    std::pair {FIF_PNG, std::string_view("Read error")},
    std::pair {FIF_PNG, std::string_view("Not enough image data")},
    std::pair {FIF_PNG, std::string_view("Read Error")},
    std::pair {FIF_GIF, std::string_view("EOF reading")},
    std::pair {FIF_BMP, std::string_view("Invalid file format")},
    std::pair {FIF_TIFF, std::string_view("Read error")},
    std::pair {FIF_TIFF, std::string_view("Seek error")},
    std::pair {FIF_TIFF, std::string_view("IO error")},
    std::pair {FIF_TIFF, std::string_view("Not enough data")},
    std::pair {FIF_TIFF, std::string_view("Image may be incomplete")},
};

constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS: uncompressed too
constexpr std::uint32_t kCoreHeader = 12;  // BITMAPCOREHEADER: 16-bit sizes, never compressed

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts it up. The cast stops bytes from 0x80 up being
    // sign-extended over the rest. The caller must keep at + size within the string, and size at 4
    // or less.
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

// The next number of a PNM header, after blanks and comments; nothing when there is none.
std::optional<std::uint64_t> PnmNumber(std::istream& in)
{
    int c = in.get();
    while (c == '#' || std::isspace(c)) {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = in.get();
        c = in.get();
    }
    if (!std::isdigit(c))
        return std::nullopt;
    std::uint64_t value = 0;
    // Digits stop being taken once the value reaches 2^31; if another digit follows, the blank
    // check below refuses the number.
    for (; std::isdigit(c) && value < (1u << 31); c = in.get())
        value = value * 10 + std::uint64_t(c - '0');
    return std::isspace(c) ? std::optional(value) : std::nullopt;  // one blank ends the header's last number
}

std::uintmax_t FileSize(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // An error gives size 0, which the callers then see as too short for any pixels.
    return error ? 0 : size;
}

}  // namespace

bool IsCutShortPnm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char magic[2] {};
    if (!file.read(magic, 2) || magic[0] != 'P' || magic[1] < '4' || magic[1] > '6')
        return false;
    const std::optional<std::uint64_t> width = PnmNumber(file);
    const std::optional<std::uint64_t> height = PnmNumber(file);
    // P4 has no maximum value in its header, so reading one would swallow pixel data.
    const std::optional<std::uint64_t> maxValue = magic[1] == '4' ? std::optional<std::uint64_t>(1) : PnmNumber(file);
    if (!width || !height || !maxValue)
        return false;
    const std::uint64_t sampleBytes = *maxValue > 255 ? 2 : 1;
    // P4 packs eight pixels a byte and fills up each row: 10 pixels take (10 + 7) / 8 = 2 bytes. A
    // P6 row of 10 pixels with 16-bit samples takes 10 * 2 * 3 = 60.
    const std::uint64_t rowBytes
        = magic[1] == '4' ? (*width + 7) / 8 : *width * sampleBytes * (magic[1] == '6' ? 3 : 1);
    // PnmNumber has consumed the single blank after the last number, so this is the first pixel
    // byte: 11 for "P5 4 2 255\n", whose 8 pixels need a file of 19 bytes.
    const std::streamoff pixelsAt = file.tellg();
    return pixelsAt > 0 && FileSize(path) < std::uint64_t(pixelsAt) + rowBytes * *height;
}

bool IsCutShortBmp(const std::string& path)
{
    // 34 bytes reach just to the end of the compression field, the last one read here.
    std::string head(34, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(head.data(), std::streamsize(head.size())) || head.compare(0, 2, "BM") != 0)
        return false;
    const std::uint64_t pixelsAt = LittleEndian(head, 10, 4);
    const bool core = LittleEndian(head, 14, 4) == kCoreHeader;
    const std::uint64_t width = core ? LittleEndian(head, 18, 2) : LittleEndian(head, 18, 4);
    const std::int32_t height
        = core ? std::int16_t(LittleEndian(head, 20, 2)) : std::int32_t(LittleEndian(head, 22, 4));
    const std::uint64_t bitsPerPixel = core ? LittleEndian(head, 24, 2) : LittleEndian(head, 28, 2);
    const std::uint32_t compression = core ? kUncompressed : LittleEndian(head, 30, 4);
    if (compression != kUncompressed && compression != kBitFields)
        return false;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 = 16
    // bytes.
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // A negative height marks rows stored top-down. It is widened before abs because the lowest
    // 32-bit value has no positive counterpart.
    return FileSize(path) < pixelsAt + rowBytes * std::uint64_t(std::abs(std::int64_t(height)));
}

bool MeansLostPixels(FREE_IMAGE_FORMAT format, std::string_view message)
{
    // The fragment may stand anywhere in the message, but case counts, hence both "Read error" and
    // "Read Error" for PNG.
    return std::any_of(kLostPixelMessages.begin(), kLostPixelMessages.end(),
        [&](const auto& lost) { return lost.first == format && message.find(lost.second) != std::string_view::npos; });
}

}  // namespace quillory::helpers
