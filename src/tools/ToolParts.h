#pragma once

#include <cstddef>
#include <functional>

namespace quillory {

// Splits `count` items in order into up to `jobs` parts of nearly equal size and runs `part(index, begin,
// end)` for each non-empty one, each on a thread of its own; returns when all have ended. For helpers that
// take turns inside (DjVuLibre's decoding), so that several processes of one share the items.
void RunInParts(std::size_t count, std::size_t jobs,
    const std::function<void(std::size_t index, std::size_t begin, std::size_t end)>& part);

}  // namespace quillory
