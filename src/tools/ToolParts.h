#pragma once

#include <cstddef>
#include <functional>

namespace quillory {

// Splits `count` items in order into parts of `size` items (the last may have fewer) and runs `part(index, begin,
// end)` for each, up to `jobs` at once on threads of their own, in order: a part starts once one before it has
// ended. So the first items are done early whatever the count; returns when all have ended. For helpers that take
// turns inside (DjVuLibre's decoding), so that several processes of one share the items.
void RunInPartsOf(std::size_t count, std::size_t size, std::size_t jobs,
    const std::function<void(std::size_t index, std::size_t begin, std::size_t end)>& part);

}  // namespace quillory
