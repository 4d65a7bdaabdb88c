#include "djvu/KeptColour.h"

#include <algorithm>
#include <vector>

namespace quillory {

namespace {

// The unmasked pixels of a mask counted over every rectangle, from sums over the rectangles above and left of
// each corner.
class OpenCount {
public:
    explicit OpenCount(const Bitonal& mask) : m_stride(std::size_t(mask.width) + 1)
    {
        m_sums.assign(m_stride * (std::size_t(mask.height) + 1), 0);
        for (int y = 0; y < mask.height; ++y) {
            int row = 0;
            for (int x = 0; x < mask.width; ++x) {
                row += mask.At(x, y) ? 0 : 1;
                At(x + 1, y + 1) = At(x + 1, y) + row;
            }
        }
    }
    // Over the columns x0 ... x1 - 1 and the rows y0 ... y1 - 1.
    int In(int x0, int y0, int x1, int y1) const { return At(x1, y1) - At(x0, y1) - At(x1, y0) + At(x0, y0); }

private:
    int& At(int x, int y) { return m_sums[std::size_t(y) * m_stride + std::size_t(x)]; }
    int At(int x, int y) const { return m_sums[std::size_t(y) * m_stride + std::size_t(x)]; }
    std::size_t m_stride;
    std::vector<int> m_sums;
};

// For each pixel, the text under it, then in its 3 x 3 neighbourhood: the lower, the sooner it is unmasked.
std::vector<int> UnmaskingCosts(const MaskGrid& grid)
{
    const std::size_t w = std::size_t(grid.width);
    std::vector<int> rows(grid.text.size()), costs(grid.text.size());
    for (std::size_t i = 0; i < grid.text.size(); ++i) {
        const std::size_t x = i % w;
        rows[i] = grid.text[i] + (x > 0 ? grid.text[i - 1] : 0) + (x + 1 < w ? grid.text[i + 1] : 0);
    }
    for (std::size_t i = 0; i < grid.text.size(); ++i) {
        const int around = rows[i] + (i >= w ? rows[i - w] : 0) + (i + w < rows.size() ? rows[i + w] : 0);
        costs[i] = grid.text[i] * 16 * 255 + around;
    }
    return costs;
}

// Whether a pixel of the columns x0 ... x1 - 1 and the rows y0 ... y1 - 1 is set, a byte at a time.
bool AnySet(const Bitonal& picture, int x0, int y0, int x1, int y1)
{
    const std::size_t first = std::size_t(x0) / 8, last = std::size_t(x1 - 1) / 8;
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
    const OpenCount given(mask);
    Bitonal opened = Bitonal::Blank(mask.width, mask.height);  // the pixels unmasked here
    std::vector<int> costs;  // made when first needed
    for (int y = 0; y < mask.height; ++y) {
        const int y0 = std::max(0, y - reach), y1 = std::min(mask.height, y + reach + 1);
        for (int x = 0; x < mask.width; ++x) {
            const int x0 = std::max(0, x - reach), x1 = std::min(mask.width, x + reach + 1);
            if (!mask.At(x, y) || given.In(x0, y0, x1, y1) > 0 || AnySet(opened, x0, y0, x1, y1))
                continue;
            if (costs.empty())
                costs = UnmaskingCosts(grid);
            int cheapest = -1, bestX = 0, bestY = 0;
            for (int v = y0; v < y1; ++v) {
                for (int u = x0; u < x1; ++u) {
                    const int cost = costs[std::size_t(v) * std::size_t(mask.width) + std::size_t(u)];
                    if (cheapest < 0 || cost < cheapest)
                        cheapest = cost, bestX = u, bestY = v;
                }
            }
            opened.Set(bestX, bestY);
            Clear(mask, bestX, bestY);
        }
    }
    return mask;
}

}  // namespace quillory
