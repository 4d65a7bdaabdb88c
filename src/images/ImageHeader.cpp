#include "images/ImageHeader.h"

#include "images/CodingBounds.h"
#include "images/TiffHeader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace quillory {

using namespace coding;

namespace {

using Bytes = std::vector<unsigned char>;

unsigned Le16(const Bytes& b, std::size_t at)
{
    return b[at] | unsigned(b[at + 1]) << 8;
}

std::uint32_t Le32(const Bytes& b, std::size_t at)
{
    return Le16(b, at) | std::uint32_t(Le16(b, at + 2)) << 16;
}

unsigned Be16(const Bytes& b, std::size_t at)
{
    return unsigned(b[at]) << 8 | b[at + 1];
}

std::uint32_t Be32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(Be16(b, at)) << 16 | Be16(b, at + 2);
}

bool Valid(const ImageHeader& header)
{
    return header.width > 0 && header.height > 0 && header.channels > 0 && header.bitsPerSample > 0;
}

std::optional<ImageHeader> BmpHeader(const Bytes& b, std::uint64_t fileBytes)
{
    if (b.size() < 34)
        return std::nullopt;
    const std::uint32_t offset = Le32(b, 10);
    const std::uint32_t infoSize = Le32(b, 14);
    ImageHeader header;
    int bpp = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        header.width = int(Le16(b, 18));
        header.height = int(Le16(b, 20));
        bpp = int(Le16(b, 24));
    } else {
        header.width = int(std::int32_t(Le32(b, 18)));
        header.height = std::abs(int(std::int32_t(Le32(b, 22))));  // negative: rows top-down
        bpp = int(Le16(b, 28));
        compression = Le32(b, 30);
    }
    header.channels = bpp <= 8 ? 1 : bpp == 32 ? 4 : 3;
    header.bitsPerSample = bpp <= 8 ? bpp : 8;
    header.palette = bpp <= 8;
    header.dataBytes = Remaining(fileBytes, offset);
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (Valid(header) && (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields)) {
        const std::uint64_t stride = (std::uint64_t(header.width) * bpp + 31) / 32 * 4;
        header.leastDataBytes = stride * std::uint64_t(header.height - 1) + RowBytes(header.width, 1, bpp);
    }
    return header;
}

// The netpbm header: magic, width, height and (but for bitmaps) the largest value, blanks and comments between.
std::optional<ImageHeader> PnmHeader(const Bytes& b, std::uint64_t fileBytes)
{
    const char kind = char(b[1]);
    const bool bitmap = kind == '1' || kind == '4';
    std::array<std::uint64_t, 3> values {};
    const std::size_t wanted = bitmap ? 2 : 3;
    std::size_t at = 2;
    for (std::size_t i = 0; i < wanted; ++i) {
        while (at < b.size() && (std::isspace(b[at]) || b[at] == '#')) {
            if (b[at] == '#')
                while (at < b.size() && b[at] != '\n')
                    ++at;
            else
                ++at;
        }
        if (at == b.size() || !std::isdigit(b[at]))
            return std::nullopt;
        for (; at < b.size() && std::isdigit(b[at]) && values[i] < (1u << 30); ++at)
            values[i] = values[i] * 10 + (b[at] - '0');
        for (; at < b.size() && std::isdigit(b[at]); ++at)
            values[i] = 1u << 30;  // too many digits
    }
    ++at;  // the one blank after the header
    if (values[0] >= (1u << 30) || values[1] >= (1u << 30))
        return std::nullopt;
    ImageHeader header;
    header.width = int(values[0]);
    header.height = int(values[1]);
    header.channels = kind == '3' || kind == '6' ? 3 : 1;
    header.bitsPerSample = bitmap ? 1 : values[2] > 255 ? 16 : 8;
    header.dataBytes = Remaining(fileBytes, at);
    const std::uint64_t samples = header.Pixels() * std::uint64_t(header.channels);
    if (kind == '4')
        header.leastDataBytes = RowBytes(header.width, 1, 1) * std::uint64_t(header.height);
    else if (kind == '5' || kind == '6')
        header.leastDataBytes = samples * std::uint64_t(header.bitsPerSample / 8);
    else if (kind == '1')
        header.leastDataBytes = samples;  // one digit a pixel, no blanks needed
    else
        header.leastDataBytes = samples > 0 ? 2 * samples - 1 : 0;  // a digit and a blank a sample
    return header;
}

std::optional<ImageHeader> PngHeader(const Bytes& b, std::uint64_t fileBytes)
{
    constexpr std::size_t kIhdrEnd = 8 + 8 + 13 + 4;
    if (b.size() < kIhdrEnd || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return std::nullopt;
    ImageHeader header;
    header.width = int(std::min<std::uint32_t>(Be32(b, 16), 1u << 30));
    header.height = int(std::min<std::uint32_t>(Be32(b, 20), 1u << 30));
    header.bitsPerSample = b[24];
    constexpr std::array<int, 7> kChannels {1, 0, 3, 1, 2, 0, 4};  // by colour type
    header.channels = b[25] < kChannels.size() ? kChannels[b[25]] : 0;
    header.palette = b[25] == 3;
    header.dataBytes = Remaining(fileBytes, kIhdrEnd);
    // Every row starts with its filter byte.
    header.leastDataBytes = std::uint64_t(header.height)
        * (1 + RowBytes(header.width, header.channels, header.bitsPerSample)) / kDeflateRatio;
    return header;
}

// The first image of a GIF: its descriptor follows the global colour table and any extension blocks.
std::optional<ImageHeader> GifHeader(const Bytes& b, std::uint64_t fileBytes)
{
    if (b.size() < 13)
        return std::nullopt;
    ImageHeader header;
    header.width = int(Le16(b, 6));
    header.height = int(Le16(b, 8));
    header.channels = 1;
    header.bitsPerSample = 8;
    header.palette = true;
    std::size_t at = 13;
    if (b[10] & 0x80)
        at += 3u << ((b[10] & 7) + 1);
    while (at < b.size() && b[at] == 0x21) {  // an extension: its label, then sub-blocks up to an empty one
        at += 2;
        while (at < b.size() && b[at] != 0)
            at += 1 + b[at];
        ++at;
    }
    if (at + 10 > b.size() || b[at] != 0x2c) {  // no image within the bytes read: nothing holds the pixels
        header.leastDataBytes = 1;
        return header;
    }
    header.width = int(Le16(b, at + 5));
    header.height = int(Le16(b, at + 7));
    header.dataBytes = Remaining(fileBytes, at + 10);
    header.leastDataBytes = LzwLeast(header.Pixels());
    return header;
}

std::optional<ImageHeader> JpegHeader(const std::string& path, std::uint64_t fileBytes)
{
    std::ifstream file(path, std::ios::binary);
    file.seekg(2);
    Bytes segment(8);
    for (;;) {
        int byte = file.get();
        while (byte == 0xff)
            byte = file.get();
        if (!file)
            return std::nullopt;
        const int marker = byte;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue;
        if (!file.read(reinterpret_cast<char*>(segment.data()), 2))
            return std::nullopt;
        const unsigned length = Be16(segment, 0);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (!frame) {
            if (marker == 0xd9 || length < 2)
                return std::nullopt;
            file.seekg(length - 2, std::ios::cur);
            continue;
        }
        if (length < 8 || !file.read(reinterpret_cast<char*>(segment.data()), 6))
            return std::nullopt;
        ImageHeader header;
        header.bitsPerSample = segment[0];
        header.height = int(Be16(segment, 1));
        header.width = int(Be16(segment, 3));
        header.channels = segment[5];
        header.dataBytes = Remaining(fileBytes, std::uint64_t(file.tellg()));
        const bool arithmetic = marker >= 0xc9;  // no bound: an arithmetic coder squeezes a flat block below a bit
        header.leastDataBytes = arithmetic ? 0 : JpegLeast(header.width, header.height);
        return header;
    }
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(const std::string& path)
{
    std::error_code error;
    const std::uint64_t fileBytes = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    Bytes head(4096);
    {
        std::ifstream file(path, std::ios::binary);
        file.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
        head.resize(std::size_t(file.gcount()));
    }
    if (head.size() < 4)
        return std::nullopt;
    std::optional<ImageHeader> header;
    const std::string magic(head.begin(), head.begin() + 4);
    if (magic.starts_with("BM"))
        header = BmpHeader(head, fileBytes);
    else if (magic[0] == 'P' && magic[1] >= '1' && magic[1] <= '6')
        header = PnmHeader(head, fileBytes);
    else if (magic == "\x89PNG")
        header = PngHeader(head, fileBytes);
    else if (magic == "GIF8")
        header = GifHeader(head, fileBytes);
    else if (head[0] == 0xff && head[1] == 0xd8)
        header = JpegHeader(path, fileBytes);
    else if (magic == std::string("II*\0", 4) || magic == std::string("MM\0*", 4))
        header = ReadTiffHeader(path, fileBytes);
    if (header && !Valid(*header))
        return std::nullopt;
    return header;
}

}  // namespace quillory
