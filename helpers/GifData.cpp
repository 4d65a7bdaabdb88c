#include "GifData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace quillory::helpers {

namespace {

constexpr int kLzwCodes = 4096;

class Bytes {
public:
    explicit Bytes(std::string data)
        : m_data(std::move(data))
    {
    }
    bool Has(std::size_t count) const { return m_at + count <= m_data.size(); }
    // Past the end this gives 0 and leaves the position alone, so a header cut off midway reads as
    // zeros instead of failing.
    std::uint8_t Next() { return Has(1) ? std::uint8_t(m_data[m_at++]) : 0; }
    unsigned Next16()
    {
        // Two statements fix the order: the operands of | may be evaluated either way round, which
        // could swap the bytes.
        const unsigned low = Next();
        return low | unsigned(Next()) << 8;
    }
    void Skip(std::size_t count) { m_at += count; }
    // The data of a chain of sub-blocks, up to its empty block or the end of the file.
    std::string SubBlocks()
    {
        std::string joined;
        while (Has(1)) {
            const std::size_t size = Next();
            if (size == 0)
                break;
            joined.append(m_data, std::min(m_at, m_data.size()), size);
            Skip(size);
        }
        return joined;
    }

private:
    std::string m_data;
    std::size_t m_at = 0;
};

// The number of pixels that LZW data decodes to, up to its end code or the end of the data.
std::uint64_t DecodedPixels(const std::string& data, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::array<std::uint32_t, kLzwCodes> lengths {};  // of the string of each code
    std::fill(lengths.begin(), lengths.begin() + clear, 1);
    std::uint64_t pixels = 0;
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char byte : data) {
        bits |= std::uint32_t(std::uint8_t(byte)) << bitCount;
        bitCount += 8;
        while (bitCount >= codeSize) {
            // Codes are packed from the low bit up. At most 11 bits are left over before a byte is
            // added, so 32 bits suffice.
            const int code = int(bits & ((1u << codeSize) - 1));
            bits >>= codeSize;
            bitCount -= codeSize;
            if (code == clear) {
                codeSize = minimumCodeSize + 1;
                next = clear + 2;
                previous = -1;
                continue;
            }
            if (code == end || code > next || (previous == -1 && code > clear))
                return pixels;
            // A code equal to next is the entry about to be made: the previous string plus one
            // pixel.
            pixels += code < next ? lengths[code] : lengths[previous] + 1;
            if (previous != -1 && next < kLzwCodes) {
                lengths[next] = lengths[previous] + 1;
                // With a minimum size of 2, codes start at 3 bits and next at 6; adding 6 and 7
                // brings next to 8, so codes become 4 bits wide.
                if (++next == 1 << codeSize && codeSize < 12)
                    ++codeSize;
            }
            previous = code;
        }
    }
    return pixels;
}

std::optional<std::string> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

bool IsCutShortGif(const std::string& path)
{
    char signature[3] {};
    if (!std::ifstream(path, std::ios::binary).read(signature, 3) || std::string_view(signature, 3) != "GIF")
        return false;  // read no further: the file of another format may be large
    std::optional<std::string> file = FileBytes(path);
    if (!file)
        return false;
    Bytes gif(std::move(*file));
    gif.Skip(10);  // signature, version and the screen's size
    const std::uint8_t screenFlags = gif.Next();
    gif.Skip(2);
    if (screenFlags & 0x80)
        gif.Skip(3u << ((screenFlags & 7) + 1));
    while (gif.Has(1)) {
        switch (gif.Next()) {
        case 0x21:  // an extension: its label, then sub-blocks
            gif.Next();
            gif.SubBlocks();
            break;
        case 0x2c: {  // the first image
            gif.Skip(4);
            const std::uint64_t width = gif.Next16();
            const std::uint64_t height = gif.Next16();
            const std::uint8_t flags = gif.Next();
            if (flags & 0x80)
                gif.Skip(3u << ((flags & 7) + 1));
            const int minimumCodeSize = gif.Next();
            if (minimumCodeSize < 1 || minimumCodeSize > 11)
                return true;
            return DecodedPixels(gif.SubBlocks(), minimumCodeSize) < width * height;
        }
        default:  // the trailer, or a block that FreeImage does not read either
            return false;
        }
    }
    return false;
}

}  // namespace quillory::helpers
