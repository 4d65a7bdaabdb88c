#pragma once

#include <cstdint>

// The least bytes of pixel data that the image headers' codings can hold their pixels in.
namespace quillory::coding {

// The best ratios of the codings: deflate 1032 : 1; an LZW code of at least 9 bits stands for at most 4096
// samples; PackBits repeats a byte 128 times in 2 bytes; a JPEG (Huffman) block takes at least 1 bit in its DC
// scan; a CCITT row at least 1 bit.
inline constexpr std::uint64_t kDeflateRatio = 1032;
inline constexpr std::uint64_t kPackBitsRatio = 64;

inline std::uint64_t LzwLeast(std::uint64_t samples)
{
    return samples * 9 / (4096 * 8);
}

inline std::uint64_t JpegLeast(int width, int height)
{
    return (std::uint64_t(width) + 7) / 8 * ((std::uint64_t(height) + 7) / 8) / 8;
}

inline std::uint64_t RowBytes(int width, int channels, int bits)
{
    return (std::uint64_t(width) * std::uint64_t(channels) * std::uint64_t(bits) + 7) / 8;
}

inline std::uint64_t Remaining(std::uint64_t fileBytes, std::uint64_t offset)
{
    return fileBytes > offset ? fileBytes - offset : 0;
}

}  // namespace quillory::coding
