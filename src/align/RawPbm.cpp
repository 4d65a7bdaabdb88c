/*
 * Parses the header byte by byte, reads the packed bits in one go and widens each to a grey byte;
 * a failure at any step returns nothing, and the file is closed on every path.
 */
#include "align/RawPbm.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace quillory::align {

std::optional<Image> ReadRawPbm(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || std::fgetc(file.get()) != 'P' || std::fgetc(file.get()) != '4')
        return std::nullopt;
    int sides[2] {};
    for (int& side : sides) {
        int c = std::fgetc(file.get());
        while (c == '#' || std::isspace(c)) {
            if (c == '#')
                while (c != '\n' && c != EOF)
                    c = std::fgetc(file.get());
            c = std::fgetc(file.get());
        }
        // Stopping at a million prevents int overflow: the largest value reached is 9999999, which
        // the check below rejects.
        for (; std::isdigit(c) && side < 1000000; c = std::fgetc(file.get()))
            side = side * 10 + (c - '0');
        // The one whitespace byte consumed after the height leaves the file at the first byte of
        // the bits.
        if (side <= 0 || side >= 1000000 || !std::isspace(c))
            return std::nullopt;
    }
    const auto [width, height] = sides;
    // Rows are padded to whole bytes: a width of 10 takes 2, and pixel 9 is then bit 6 of the
    // second.
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    std::vector<std::uint8_t> bits(rowBytes * std::size_t(height));
    if (std::fread(bits.data(), 1, bits.size(), file.get()) != bits.size())
        return std::nullopt;
    Image image {width, height, 1, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height))};
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bits.data() + std::size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x)
            *out++ = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
    }
    return image;
}

}  // namespace quillory::align
