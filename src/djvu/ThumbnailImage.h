#pragma once

#include "djvu/DjVuLibreDocument.h"

#include <optional>
#include <string>

namespace quillory {

// The thumbnail icons djvused's set-thumbnails writes are IW44 images of this many slices.
inline constexpr int kThumbnailSlices = 97;

// The page (from 0) rendered as set-thumbnails renders it before encoding: `width` pixels wide, the height in
// the page's proportion rounded down, in colour, white where DjVuLibre draws nothing; a binary PPM. Nothing when
// the page cannot be decoded (the document's error() says why).
std::optional<std::string> ThumbnailImage(DjVuLibreDocument& document, int pageIndex, int width);

}  // namespace quillory
