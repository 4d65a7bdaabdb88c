#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// A bilevel picture packed 8 pixels a byte, the leftmost in the high bit, rows from the top; a set bit is a
// pixel of text (black in a PBM).
struct Bitonal {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;

    std::size_t RowBytes() const { return (std::size_t(width) + 7) / 8; }
    bool At(int x, int y) const { return (bits[std::size_t(y) * RowBytes() + std::size_t(x) / 8] >> (7 - x % 8)) & 1; }
    void Set(int x, int y) { bits[std::size_t(y) * RowBytes() + std::size_t(x) / 8] |= std::uint8_t(0x80 >> (x % 8)); }
    static Bitonal Blank(int width, int height);
};

// Which pic pixels a reduction masks: those with any text pixel under them, those with at least half of their
// page pixels text, or the first rule's widened by one pic pixel all round.
enum class MaskRule { AnyText, HalfText, AnyTextDilated };

// The mask on a background's grid: a pic pixel stands for the factor x factor page pixels under it, the last
// row and column partial, so the result is ceil(W / factor) x ceil(H / factor).
Bitonal ReduceMask(const Bitonal& mask, int factor, MaskRule rule);

// A hash of the mask's size and pixels, as 16 hexadecimal digits.
std::string MaskHash(const Bitonal& mask);

// Writes a binary PBM; false when the file cannot be written.
bool WritePbm(const Bitonal& picture, const std::string& path);

// What DjVuLibre draws as the mask (Sjbz with its shared dictionary) of page `pageNumber` (from 1) of a document,
// at full size on the page's unrotated grid.
struct PageMaskReading {
    std::optional<Bitonal> mask;  // none when the page has no mask
    std::string error;  // when the page cannot be decoded
};
// Reads the masks of pages of one document, opened once, in the order of `pageNumbers`, handing each to `take`
// with its place there. A document that cannot be opened gives every page its error. Several threads may call
// it: their readings take turns, as DjVuLibre's decoding must.
void ReadPageMasks(const std::string& documentPath, const std::vector<int>& pageNumbers,
    const std::function<void(std::size_t place, const PageMaskReading& reading)>& take);

}  // namespace quillory
