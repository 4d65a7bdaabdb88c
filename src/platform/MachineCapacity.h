#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillory {

// The cores this process may run on (its CPU affinity), at least 1.
unsigned UsableCores();

// The MemAvailable line of a /proc/meminfo text, in bytes; none when the text has no such line.
std::optional<std::uint64_t> ParseMemAvailable(const std::string& meminfo);

// The memory the system has available for new work (MemAvailable of /proc/meminfo); none when unknown.
std::optional<std::uint64_t> AvailableMemoryBytes();

}  // namespace quillory
