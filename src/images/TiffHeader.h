#pragma once

#include "images/ImageHeader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillory {

// The header of the TIFF file at `path` (of `fileBytes` bytes), read by libtiff: its first image's size and
// samples, and the bytes of its strips or tiles that lie inside the file; nothing when libtiff cannot open it.
std::optional<ImageHeader> ReadTiffHeader(const std::string& path, std::uint64_t fileBytes);

}  // namespace quillory
