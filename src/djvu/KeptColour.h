#pragma once

#include "djvu/PageMask.h"

namespace quillory {

// How far, in pic pixels, a masked pixel may lie from the nearest unmasked one (in the square of 2 * reach + 1
// pixels a side around it): c44 fills a masked pixel from the unmasked ones around it, and from farther away only
// where it finds none near.
inline constexpr int kColourReach = 3;

// Unmasks pic pixels until every masked pixel of `mask` has an unmasked one within `reach`: where a square has
// none, the pixel of that square with the least text under it, then around it, is unmasked (so the pixels that
// the widening added go first, the farthest from text first). Hatching and line art that the mask would cover
// whole keep the scan's colour; text, whose masked strokes and halo are a few pixels wide, stays masked.
Bitonal KeepColour(Bitonal mask, const MaskGrid& grid, int reach);

}  // namespace quillory
