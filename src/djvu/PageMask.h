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

// A page's mask on the grid of its background reduced by a factor, as DjVuLibre draws it: a pic pixel stands
// for the factor x factor page pixels under it, counted from the page's bottom left as DjVu's layers are (the
// partial blocks are the top row and the right column), so the grid is ceil(W / factor) x ceil(H / factor).
// Each value, rows from the top, is the share of text under its pixel: 0 none ... 255 all.
struct MaskGrid {
    int width = 0;
    int height = 0;
    int factor = 1;
    std::vector<std::uint8_t> text;

    std::uint8_t At(int x, int y) const { return text[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Which pic pixels are masked: those with any text under them, those about half text or more, the first rule's
// widened by one pic pixel all round, or that widened mask with the colour of hatching and line art kept
// (KeepColour, kColourReach): what Convert uses.
enum class MaskRule { AnyText, HalfText, AnyTextDilated, ColourKept };

Bitonal MaskOf(const MaskGrid& grid, MaskRule rule);

// A hash of the grid (its factor, size and values), as 16 hexadecimal digits: it tells a changed mask.
std::string MaskHash(const MaskGrid& grid);

// Writes a binary PBM; false when the file cannot be written.
bool WritePbm(const Bitonal& picture, const std::string& path);

// One page (from 1) of a document and the factor (1 to 12) of its grid.
struct PageGrid {
    int pageNumber = 0;
    int factor = 1;
};

struct PageMaskReading {
    std::optional<MaskGrid> grid;  // none when the page has no mask
    std::string error;  // when the page cannot be decoded
};

// Reads the masks of pages of one document, opened once, in the order of `pages`, handing each to `take` with
// its place there. A document that cannot be opened gives every page its error. Several threads may call it:
// their readings take turns, as DjVuLibre's decoding must.
void ReadPageMasks(const std::string& documentPath, const std::vector<PageGrid>& pages,
    const std::function<void(std::size_t place, const PageMaskReading& reading)>& take);

}  // namespace quillory
