#pragma once

// The alignment lives in a module of the program folder that fi_c44 loads only when it aligns: the module links
// OpenCV, whose libraries would otherwise be loaded by every start of fi_c44 (docs/convert.md has the figures).

#include "AlignToPage.h"

namespace quillory::helpers {

// The module's file in fi_c44's folder. In a folder of its own: a package's shared object right under /usr/lib/*
// would be taken for a library of the system's (ldconfig).
inline constexpr const char* kAlignModuleFile = "modules/fi_c44_align.so";

// The module's one entry, AlignToPage behind a name that dlsym finds.
inline constexpr const char* kAlignModuleEntry = "QuilloryAlignToPage";
using AlignModuleEntry = Placement (*)(Raster& scan, const std::string& maskPath, double scanPerPage, int factor);

}  // namespace quillory::helpers
