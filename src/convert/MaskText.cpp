#include "convert/MaskText.h"

#include <bit>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <vector>

namespace quillory {

namespace {

// The next whole number of a PBM header, after blanks and comments; nothing at a character of another kind.
std::optional<long> HeaderNumber(std::istream& in)
{
    for (int c = in.peek(); c == '#' || std::isspace(c); c = in.peek()) {
        if (c == '#')
            in.ignore(1 << 20, '\n');
        else
            in.get();
    }
    long value = 0;
    if (!(in >> value) || value <= 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> MaskTextShare(const std::string& pbmPath)
{
    std::ifstream in(pbmPath, std::ios::binary);
    char magic[2] {};
    if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '4')
        return std::nullopt;
    const std::optional<long> width = HeaderNumber(in);
    const std::optional<long> height = HeaderNumber(in);
    if (!width || !height || !std::isspace(in.get()))
        return std::nullopt;
    const std::size_t rowBytes = std::size_t(*width + 7) / 8;
    // The bits after the last pixel of a row are padding.
    const std::uint8_t lastByteMask = std::uint8_t(0xff << ((8 - *width % 8) % 8));
    std::vector<char> row(rowBytes);
    std::uint64_t black = 0;
    for (long y = 0; y < *height; ++y) {
        if (!in.read(row.data(), std::streamsize(rowBytes)))
            return std::nullopt;
        for (std::size_t x = 0; x + 1 < rowBytes; ++x)
            black += unsigned(std::popcount(std::uint8_t(row[x])));
        black += unsigned(std::popcount(std::uint8_t(std::uint8_t(row[rowBytes - 1]) & lastByteMask)));
    }
    return double(black) / (double(*width) * double(*height));
}

}  // namespace quillory
