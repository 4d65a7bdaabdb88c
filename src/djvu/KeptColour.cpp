/*
 * Opens single pixels in a mask so that no masked pixel is left without an unmasked one near it.
 * KeepColour first has Enclosed find the pixels whose whole square is masked, then visits them in
 * reading order and opens the cheapest pixel of each square that has none yet. The costs come from
 * the text grid, which must have the mask's width and height, since both are indexed with the same
 * coordinates. The bitmaps hold eight pixels a byte, the leftmost in the highest bit, and the
 * byte-wise steps rest on that.
 */
#include "djvu/KeptColour.h"

#include <algorithm>
#include <vector>

namespace quillory {

namespace {

// The pixels of `mask` whose square of 2 * reach + 1 pixels a side holds no unmasked pixel (the page's edges
// count as masked): the mask eroded by that square, a byte at a time, first along the rows, then down the columns.
Bitonal Enclosed(const Bitonal& mask, int reach)
{
    // The padding is just wide enough for the farthest byte read below: with a reach of 3 it is
    // one byte a side, with a reach of 8 it is two.
    const std::size_t rowBytes = mask.RowBytes(), pad = std::size_t(reach) / 8 + 1;
    // The bits of a row's last byte beyond the width: 0x3f for a width of 10, where two bits are
    // used, and 0 for a width of 16.
    const std::uint8_t spare = std::uint8_t(0xffu >> (mask.width % 8 == 0 ? 8 : mask.width % 8));
    Bitonal across = Bitonal::Blank(mask.width, mask.height);
    std::vector<std::uint8_t> row(rowBytes + 2 * pad, 0xff);
    for (int y = 0; y < mask.height; ++y) {
        std::copy_n(&mask.bits[std::size_t(y) * rowBytes], rowBytes, row.begin() + std::ptrdiff_t(pad));
        // Set for the erosion so that the right edge counts as masked, like the 0xff padding; they
        // are cleared again at the end.
        row[pad + rowBytes - 1] |= spare;
        std::uint8_t* out = &across.bits[std::size_t(y) * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const std::size_t at = pad + i;
            unsigned all = row[at];
            for (int s = 1; s <= reach; ++s) {
                const std::size_t bytes = std::size_t(s) / 8, bits = std::size_t(s) % 8;
                // Bit by bit, the pixels s places to the right of this byte's eight. For s = 3 the
                // two bytes are joined, moved left by 3 and cut to the upper byte; what spills
                // above eight bits is dropped by the AND, as `all` starts within a byte.
                const unsigned right = (unsigned(row[at + bytes]) << 8 | row[at + bytes + 1]) << bits >> 8;
                const unsigned left = (unsigned(row[at - bytes - 1]) << 8 | row[at - bytes]) >> bits;
                all &= right & left;
            }
            out[i] = std::uint8_t(all);
        }
    }
    Bitonal enclosed = Bitonal::Blank(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        std::uint8_t* out = &enclosed.bits[std::size_t(y) * rowBytes];
        std::copy_n(&across.bits[std::size_t(y) * rowBytes], rowBytes, out);
        // Rows outside the page are left out, which has the same effect as counting them as
        // masked.
        for (int v = std::max(0, y - reach); v <= std::min(mask.height - 1, y + reach); ++v) {
            const std::uint8_t* in = &across.bits[std::size_t(v) * rowBytes];
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[i] &= in[i];
        }
    }
    // Without this, pixels beyond the width would be reported as enclosed.
    for (int y = 0; y < mask.height; ++y)
        enclosed.bits[std::size_t(y + 1) * rowBytes - 1] &= std::uint8_t(~spare);
    return enclosed;
}

// For each pixel, the text under it, then in its 3 x 3 neighbourhood: the lower, the sooner it is unmasked.
std::vector<int> UnmaskingCosts(const MaskGrid& grid)
{
    const std::size_t w = std::size_t(grid.width), h = std::size_t(grid.height);
    std::vector<int> rows(grid.text.size()), costs(grid.text.size());
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* text = &grid.text[y * w];
        int* sums = &rows[y * w];
        for (std::size_t x = 0; x < w; ++x)
            sums[x] = text[x] + (x > 0 ? text[x - 1] : 0) + (x + 1 < w ? text[x + 1] : 0);
    }
    for (std::size_t y = 0; y < h; ++y) {
        const int* above = y > 0 ? &rows[(y - 1) * w] : nullptr;
        const int* below = y + 1 < h ? &rows[(y + 1) * w] : nullptr;
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t at = y * w + x;
            // The pixel's own text always outweighs its surroundings: one step of it adds 4080,
            // while the nine values of the neighbourhood sum to at most 9 * 255 = 2295. So a pixel
            // of text 0 amid 255s costs 2040 and still goes before a lone pixel of text 1, at
            // 4081. Neighbours outside the page add nothing.
            costs[at] = grid.text[at] * 16 * 255 + rows[at] + (above ? above[x] : 0) + (below ? below[x] : 0);
        }
    }
    return costs;
}

// Whether a pixel of the columns x0 ... x1 - 1 and the rows y0 ... y1 - 1 is set, a byte at a time.
bool AnySet(const Bitonal& picture, int x0, int y0, int x1, int y1)
{
    // The range must not be empty, as x1 - 1 is taken as its last column.
    const std::size_t first = std::size_t(x0) / 8, last = std::size_t(x1 - 1) / 8;
    // Masks for the first and last byte: the columns 10 to 13 give 0x3f and 0xfc, which together
    // leave 0x3c when both ends lie in one byte.
    const std::uint8_t left = std::uint8_t(0xffu >> (x0 % 8)), right = std::uint8_t(0xffu << (7 - (x1 - 1) % 8));
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = &picture.bits[std::size_t(y) * picture.RowBytes()];
        if (first == last) {
            if (row[first] & left & right)
                return true;
            continue;
        }
        if ((row[first] & left) || (row[last] & right))
            return true;
        for (std::size_t i = first + 1; i < last; ++i)
            if (row[i])
                return true;
    }
    return false;
}

void Clear(Bitonal& picture, int x, int y)
{
    picture.bits[std::size_t(y) * picture.RowBytes() + std::size_t(x) / 8] &= std::uint8_t(~(0x80u >> (x % 8)));
}

}  // namespace

Bitonal KeepColour(Bitonal mask, const MaskGrid& grid, int reach)
{
    // Made once from the mask as given and not renewed when pixels are opened; `opened` accounts
    // for those.
    const Bitonal enclosed = Enclosed(mask, reach);
    Bitonal opened = Bitonal::Blank(mask.width, mask.height);  // the pixels unmasked here
    std::vector<int> costs;  // made when first needed
    for (int y = 0; y < mask.height; ++y) {
        const int y0 = std::max(0, y - reach), y1 = std::min(mask.height, y + reach + 1);
        for (int x = 0; x < mask.width; ++x) {
            if (enclosed.bits[std::size_t(y) * enclosed.RowBytes() + std::size_t(x) / 8] == 0) {
                // Moves to the byte's last pixel, from which the loop steps on to the next byte: 8
                // becomes 15, then 16.
                x |= 7;  // none of these eight
                continue;
            }
            const int x0 = std::max(0, x - reach), x1 = std::min(mask.width, x + reach + 1);
            // A square needs a pixel only when it had none at first and none has been opened in it
            // since. Every pixel of it is then still masked, so whichever is chosen below is a
            // real change.
            if (!enclosed.At(x, y) || AnySet(opened, x0, y0, x1, y1))
                continue;
            if (costs.empty())
                costs = UnmaskingCosts(grid);
            int cheapest = -1, bestX = 0, bestY = 0;
            for (int v = y0; v < y1; ++v) {
                for (int u = x0; u < x1; ++u) {
                    const int cost = costs[std::size_t(v) * std::size_t(mask.width) + std::size_t(u)];
                    // On equal costs the first in reading order wins; costs are never negative, so
                    // -1 can stand for none yet.
                    if (cheapest < 0 || cost < cheapest)
                        cheapest = cost, bestX = u, bestY = v;
                }
            }
            // Recorded in both bitmaps: `opened` spares later squares that hold this pixel, and
            // `mask` is the result.
            opened.Set(bestX, bestY);
            Clear(mask, bestX, bestY);
        }
    }
    return mask;
}

}  // namespace quillory
