#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quillory::testing {

// ImageMagick's TIFF of one strip whose values all fit their entries, with its directory moved from the end
// to the front, as some scanners write it: a file cut short then keeps its directory and loses pixels.
inline std::string DirectoryFirst(const std::string& tiff)
{
    auto u16 = [&](std::size_t at) { return std::uint32_t(std::uint8_t(tiff[at])) | std::uint8_t(tiff[at + 1]) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    auto le32 = [](std::uint32_t v) { return std::string {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    EXPECT_EQ(tiff.substr(0, 4), std::string("II*\0", 4));
    const std::uint32_t directory = u32(4);
    const std::uint32_t entries = u16(directory);
    const std::size_t size = 2 + 12 * entries + 4;
    EXPECT_EQ(directory + size, tiff.size()) << "the directory is not the end of the file";
    std::string moved = tiff.substr(directory, size);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + 12 * i;
        if (u16(entry) == 273)  // StripOffsets: the one strip moves behind the directory
            moved.replace(2 + 12 * i + 8, 4, le32(u32(entry + 8) + std::uint32_t(size)));
    }
    return tiff.substr(0, 4) + le32(8) + moved + tiff.substr(8, directory - 8);
}

}  // namespace quillory::testing
