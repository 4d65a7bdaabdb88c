#pragma once

// The alignment lives in a module of the program folder that fi_c44 loads only when it aligns: the module links
// OpenCV, whose libraries would otherwise be loaded by every start of fi_c44 (docs/convert.md has the figures).

#include "AlignToPage.h"

namespace quillory::helpers {

// The module's file, beside fi_c44.
inline constexpr const char* kAlignModuleFile = "fi_c44_align.so";

// The module's one entry, AlignToPage behind a name that dlsym finds.
inline constexpr const char* kAlignModuleEntry = "QuilloryAlignToPage";
using AlignModuleEntry = Placement (*)(Raster& scan, const std::string& maskPath, double scanPerPage, int factor);

}  // namespace quillory::helpers
