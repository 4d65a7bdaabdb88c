#pragma once

#include <optional>
#include <string>

namespace quillory::cli {

// The range of a --jobs value: tool runs at once.
inline constexpr int kFewestJobs = 1;
inline constexpr int kMostJobs = 9999;

// A whole decimal number from low to high, of at most four digits; nothing otherwise.
std::optional<int> NumberIn(const std::string& text, int low, int high);

}  // namespace quillory::cli
