#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quillory {

// How many jobs a run has in work at once: `requested` when above 0, else `cores`; but no more than the
// `availableBytes` hold at `peakBytesPerJob` each (when the available memory is known), and at least 1.
std::size_t JobCount(
    int requested, unsigned cores, std::optional<std::uint64_t> availableBytes, std::uint64_t peakBytesPerJob);

}  // namespace quillory
