#pragma once

#include <cstddef>
#include <cstdint>

namespace quillory {

// What one fi_c44 run holds in memory at its peak on a 600 dpi A4 colour page (a 5100 × 7000 JPEG), rounded
// up: c44's 590 264 kB resident (measured with /usr/bin/time -v; fi_c44 frees its image before c44 starts)
// plus the 104 590 kB raw image that c44 reads from the temporary folder, which a tmpfs keeps in memory.
inline constexpr std::uint64_t kEncoderPeakBytes = std::uint64_t(700) << 20;

// The encoders a Convert run has at once: `requested` (0 or less: one per usable core), held so that they fit
// the memory the system has available at kEncoderPeakBytes each.
std::size_t EncoderJobCount(int requested);

}  // namespace quillory
