#pragma once

#include <string>

namespace quillory::helpers {

// True for a GIF file whose first image's LZW data gives fewer pixels than the image has, which FreeImage
// reads without a word (the rows it lacks stay blank).
bool IsCutShortGif(const std::string& path);

}  // namespace quillory::helpers
