#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quillory {

// A file opened read-only by its path's bytes (a name that is not UTF-8 too), closed when it goes.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool ok() const { return m_fd >= 0; }
    std::uint64_t Size() const;  // 0 when unknown
    // Fills `out` with the bytes at `offset`; false when they are not all there.
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const;
    // The `size` bytes at `offset`; nothing when they are not all there.
    std::optional<std::string> ReadRange(std::uint64_t offset, std::uint64_t size) const;

private:
    int m_fd;
};

// The whole file at `path`; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace quillory
