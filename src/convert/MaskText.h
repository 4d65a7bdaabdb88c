#pragma once

#include <optional>
#include <string>

namespace quillory {

// The share of a page mask's pixels that are text (black) in a raw PBM (P4) as djvupagemask writes it; nothing
// when the file is not one that can be read.
std::optional<double> MaskTextShare(const std::string& pbmPath);

}  // namespace quillory
