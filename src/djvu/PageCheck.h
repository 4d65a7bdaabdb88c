#pragma once

#include <optional>
#include <string>

namespace quillory {

// Why DjVuLibre cannot show the single-page file: it must decode and render at a small size. DjVuLibre's own
// message when it gave one; nothing when the page shows. Several threads may call it: their checks take turns.
std::optional<std::string> PageDecodeError(const std::string& pagePath);

}  // namespace quillory
