#pragma once

namespace quillory {

// The results of a Convert or a Current run.
inline constexpr int kRunSucceeded = 0;
inline constexpr int kRunFailed = -1;
inline constexpr int kRunStopped = -2;

}  // namespace quillory
