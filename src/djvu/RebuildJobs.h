#pragma once

#include <cstddef>
#include <cstdint>

namespace quillory {

// A page rebuild's peak memory is at most the page check's, which decodes the whole page: ddjvu rendering a
// 600 dpi A4 page (5100 × 7000) 32 pixels wide with /usr/bin/time -v gives 279 692 kB resident when its
// background is c44's pic of random noise (a 44 MB pic, the worst a scan gives), 38 368 kB for a plasma scan;
// djvumake and djvuextract stay under 70 MB. Rounded up. The checks run as many at once as the rebuilds.
inline constexpr std::uint64_t kRebuildPeakBytes = std::uint64_t(300) << 20;

// The page rebuilds an insertion has at once: `requested` (0 or less: one per usable core), held so that they
// fit the memory the system has available at kRebuildPeakBytes each.
std::size_t RebuildJobCount(int requested);

}  // namespace quillory
