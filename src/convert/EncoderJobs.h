#pragma once

#include <cstddef>
#include <cstdint>

namespace quillory {

// fi_c44's peak memory on a 600 dpi A4 colour page (a 5100 × 7000 JPEG): 590 264 kB resident, measured with
// /usr/bin/time -v (the peak is c44's, which fi_c44 runs after freeing its image); rounded up.
inline constexpr std::uint64_t kEncoderPeakBytes = std::uint64_t(600) << 20;

// The encoders a Convert run has at once: `requested` (0 or less: one per usable core), held so that they fit
// the memory the system has available at kEncoderPeakBytes each.
std::size_t EncoderJobCount(int requested);

}  // namespace quillory
