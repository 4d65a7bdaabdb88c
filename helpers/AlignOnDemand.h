#pragma once

#include "AlignToPage.h"

#include <optional>

namespace quillory::helpers {

// AlignToPage, from the module of the program folder (AlignModule.h), loaded when called; nothing, after a
// line on stderr, when the module cannot be loaded.
std::optional<Placement> AlignToPageOnDemand(Raster& scan, const std::string& maskPath, double scanPerPage, int factor);

}  // namespace quillory::helpers
