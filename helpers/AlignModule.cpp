// The entry of the module fi_c44_align.so.

#include "AlignModule.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) quillory::helpers::Placement QuilloryAlignToPage(
    quillory::helpers::Raster& scan, const std::string& maskPath, double scanPerPage, int factor)
{
    return quillory::helpers::AlignToPage(scan, maskPath, scanPerPage, factor);
}

// The entry's type and name, checked against the declaration that fi_c44 loads it by.
static_assert(std::is_same_v<decltype(&QuilloryAlignToPage), quillory::helpers::AlignModuleEntry>);
