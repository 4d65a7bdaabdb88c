#pragma once

// Image files of each format we read whose header promises far more pixels than the few bytes after it hold,
// written byte by byte so that no tool of ours or theirs has decoded them.

#include <cstdint>
#include <string>
#include <vector>

namespace quillory::testing {

struct HeaderBomb {
    std::string name;  // a scan's name, its extension the format's
    std::string bytes;
    int width;
    int height;
};

namespace bombs {

inline std::string Le16(unsigned value)
{
    return {char(value & 0xff), char(value >> 8 & 0xff)};
}

inline std::string Le32(std::uint32_t value)
{
    return Le16(value & 0xffff) + Le16(value >> 16);
}

inline std::string Be32(std::uint32_t value)
{
    return {char(value >> 24), char(value >> 16 & 0xff), char(value >> 8 & 0xff), char(value & 0xff)};
}

inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xffffffff;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data)
{
    return Be32(std::uint32_t(data.size())) + type + data + Be32(Crc32(type + data));
}

// A Windows 3 BMP header of 24-bit rows without compression, 100 bytes of them.
inline std::string Bmp(int width, int height)
{
    const std::string info = Le32(40) + Le32(std::uint32_t(width)) + Le32(std::uint32_t(height)) + Le16(1) + Le16(24)
        + Le32(0) + Le32(0) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
    return "BM" + Le32(154) + Le32(0) + Le32(54) + info + std::string(100, '\x7f');
}

// A GIF of one image with a two-colour table and the LZW data of a single pixel.
inline std::string Gif(int width, int height)
{
    return "GIF89a" + Le16(unsigned(width)) + Le16(unsigned(height)) + std::string("\x80\0\0", 3)
        + std::string("\0\0\0\xff\xff\xff", 6) + "," + Le32(0) + Le16(unsigned(width)) + Le16(unsigned(height))
        + std::string("\0\x02\x02\x4c\x01\0;", 7);
}

// A baseline JPEG's markers up to the first scan, then 1000 bytes where the scan's data should be.
inline std::string Jpeg(int width, int height)
{
    std::string sof = std::string("\xff\xc0\x00\x0b\x08", 5) + char(height >> 8) + char(height & 0xff)
        + char(width >> 8) + char(width & 0xff) + std::string("\x01\x01\x11\x00", 4);
    return std::string("\xff\xd8", 2) + sof + std::string(1000, '\0') + "\xff\xd9";
}

// A PNG of 8-bit RGB rows with one IDAT chunk of 1000 bytes.
inline std::string Png(int width, int height)
{
    const std::string ihdr
        = Be32(std::uint32_t(width)) + Be32(std::uint32_t(height)) + std::string("\x08\x02\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr) + PngChunk("IDAT", std::string(1000, '\0'))
        + PngChunk("IEND", "");
}

// A little-endian TIFF of one uncompressed 8-bit grey strip of 1000 bytes.
inline std::string Tiff(int width, int height)
{
    auto entry = [](unsigned tag, unsigned type, std::uint32_t value) {
        return Le16(tag) + Le16(type) + Le32(1) + (type == 3 ? Le16(value) + Le16(0) : Le32(value));
    };
    constexpr unsigned kShort = 3, kLong = 4;
    const std::uint32_t dataOffset = 8 + 2 + 9 * 12 + 4;
    std::string ifd = Le16(9) + entry(256, kLong, std::uint32_t(width)) + entry(257, kLong, std::uint32_t(height))
        + entry(258, kShort, 8) + entry(259, kShort, 1) + entry(262, kShort, 1) + entry(273, kLong, dataOffset)
        + entry(277, kShort, 1) + entry(278, kLong, std::uint32_t(height)) + entry(279, kLong, 1000) + Le32(0);
    return std::string("II*\0", 4) + Le32(8) + ifd + std::string(1000, '\x80');
}

inline std::string Pnm(char kind, int width, int height)
{
    const bool bitmap = kind == '1' || kind == '4';
    return std::string("P") + kind + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n"
        + (bitmap ? "" : "255\n") + std::string(1000, kind <= '3' ? '1' : '\x40');
}

}  // namespace bombs

// One bomb of each format: 50000 × 50000, and the netpbm ones 20000 × 20000, each under 1200 bytes.
inline std::vector<HeaderBomb> HeaderBombs()
{
    using namespace bombs;
    return {
        {"p1.sep.bmp", Bmp(50000, 50000), 50000, 50000},
        {"p2.sep.gif", Gif(50000, 50000), 50000, 50000},
        {"p3.sep.jpg", Jpeg(50000, 50000), 50000, 50000},
        {"p4.sep.png", Png(50000, 50000), 50000, 50000},
        {"p5.sep.tif", Tiff(50000, 50000), 50000, 50000},
        {"p6.sep.ppm", Pnm('6', 20000, 20000), 20000, 20000},
        {"p7.sep.pgm", Pnm('5', 20000, 20000), 20000, 20000},
        {"p8.sep.pbm", Pnm('4', 20000, 20000), 20000, 20000},
        {"p9.sep.ppm", Pnm('3', 20000, 20000), 20000, 20000},
        {"p10.sep.pbm", Pnm('1', 20000, 20000), 20000, 20000},
    };
}

}  // namespace quillory::testing
