#pragma once

#include "Raster.h"

#include <string>

namespace quillory::helpers {

enum class Placement { Aligned, NoMatch, MaskUnreadable };

// Aligns the scan to its page, whose mask at the page's full size (black where text is) is the image file
// `maskPath`, from the resolution ratio `scanPerPage` (the scan's over the page's), and resamples it into
// the pic of the page reduced by `factor`. Writes the transform found (the scan centre's shift off the
// page's in page pixels, the turn in degrees clockwise, the scale in page pixels a scan pixel, the
// confidence, and "perspective" when a keystone was fitted) as a line on stderr, or why the scan was not
// aligned; the scan is then left as it was. A transform that matches the page worse than the scan stretched
// over it is not used: the pic is the scan stretched, after a warning.
Placement AlignToPage(Raster& scan, const std::string& maskPath, double scanPerPage, int factor);

}  // namespace quillory::helpers
