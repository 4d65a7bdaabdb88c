#pragma once

#include <FreeImage.h>

#include <memory>

namespace quillory::helpers {

struct BitmapUnloader {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};

// A FreeImage bitmap, unloaded at the end of its owner.
using Bitmap = std::unique_ptr<FIBITMAP, BitmapUnloader>;

}  // namespace quillory::helpers
