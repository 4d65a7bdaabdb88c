#pragma once

namespace quillory::cli {

// The range of a --jobs value: tool runs at once.
inline constexpr int kFewestJobs = 1;
inline constexpr int kMostJobs = 9999;

}  // namespace quillory::cli
