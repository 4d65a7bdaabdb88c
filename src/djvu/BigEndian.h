#pragma once

#include <cstdint>
#include <string>

namespace quillory {

// The 32-bit big-endian number of an IFF chunk header at `at`.
inline std::uint32_t BigEndian32At(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

inline std::uint32_t BigEndian32At(const char* at)
{
    return BigEndian32At(reinterpret_cast<const std::uint8_t*>(at));
}

// The low 32 bits of `value` as 4 big-endian bytes.
inline std::string BigEndian32Bytes(std::uint64_t value)
{
    return {char(value >> 24 & 0xFF), char(value >> 16 & 0xFF), char(value >> 8 & 0xFF), char(value & 0xFF)};
}

}  // namespace quillory
