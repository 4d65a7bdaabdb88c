#pragma once

#include "tools/ToolCommand.h"

#include <optional>
#include <string>

namespace quillory {

// The width of the thumbnail icon in a thumbnails file of a split document (FORM:THUM whose first TH44
// chunk is an IW44 image): what djvused's set-thumbnails takes as the size. Nothing when the file holds none.
std::optional<int> ThumbnailWidth(const std::string& thumbnailsPath);

// djvused making the thumbnails of every page of the document afresh, `width` pixels wide.
ToolCommand ThumbnailsMaking(const std::string& djvusedPath, const std::string& documentPath, int width);

}  // namespace quillory
