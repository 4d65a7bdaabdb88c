#pragma once

#include "align/Image.h"

#include <optional>
#include <string>

namespace quillory::align {

// A raw PBM (P4, as djvupagemask and ddjvu write a page's mask) read straight into grey levels, 0 where the
// mask is black: many times faster than the general loader on a page's 9 million pixels. Nothing for any other
// file, or one cut short.
std::optional<Image> ReadRawPbm(const std::string& path);

}  // namespace quillory::align
