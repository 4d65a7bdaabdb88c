#pragma once

#include <optional>
#include <string>

namespace quillory {

// The exit status of the program folder's djvupagecheck for a page that DjVuLibre cannot show.
inline constexpr int kPageCannotShow = 1;

// Why DjVuLibre cannot show the page of that index (from 0) of the DjVu file (a single page, or a document with
// its page among others): it must decode and render at a small size. DjVuLibre's own message when it gave one;
// nothing when the page shows. Several threads may call it: their checks take turns.
std::optional<std::string> PageDecodeError(const std::string& path, int pageIndex = 0);

}  // namespace quillory
