#pragma once

#include <optional>
#include <string>

namespace quillory {

// The exit status of the program folder's djvupagecheck for a page that DjVuLibre cannot show.
inline constexpr int kPageCannotShow = 1;

// Why DjVuLibre cannot show the single-page file: it must decode and render at a small size. DjVuLibre's own
// message when it gave one; nothing when the page shows. Several threads may call it: their checks take turns.
std::optional<std::string> PageDecodeError(const std::string& pagePath);

}  // namespace quillory
