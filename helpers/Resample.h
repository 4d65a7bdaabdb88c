#pragma once

#include "Raster.h"

namespace quillory::helpers {

// The image resampled to exactly width x height with a Lanczos filter of three lobes, widened by the
// reduction when it reduces; the rows first, then the columns, one output row at a time.
Raster ResampleTo(const Raster& image, int width, int height);

}  // namespace quillory::helpers
