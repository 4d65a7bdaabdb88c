#pragma once

#include "Bitmap.h"

#include <string>

namespace quillory::helpers {

// True for a BMP whose info header is of the V3 (56 bytes), V4 (108) or V5 (124) kind, which FreeImage
// refuses as an invalid file format.
bool IsLaterBmp(const std::string& path);

// Such a BMP read with stb_image, as a 24-bit bitmap or, when it has an alpha channel, a 32-bit one.
// Nothing when stb_image cannot read it.
Bitmap LoadBmpWithStb(const std::string& path);

}  // namespace quillory::helpers
