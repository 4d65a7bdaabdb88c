#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// One file of a DIRM directory as stored: its flags byte (the type in the low bits, 0x80 when a save name
// follows the id, 0x40 when a title does) and its strings, byte for byte.
struct DirmFile {
    std::uint32_t offset = 0;  // a bundled document's: where its FORM chunk starts in the file
    std::uint32_t size = 0;  // its FORM chunk with the header, without a pad byte
    std::uint8_t flags = 0;
    std::string id;
    std::string name;  // empty when none is stored
    std::string title;  // empty when none is stored

    static constexpr std::uint8_t kHasName = 0x80;
    static constexpr std::uint8_t kHasTitle = 0x40;
    static constexpr std::uint8_t kTypeMask = 0x3F;
    enum Type : std::uint8_t { include = 0, page = 1, thumbnails = 2, sharedAnnotations = 3 };

    Type type() const { return Type(flags & kTypeMask); }
    // The name that the file of an indirect document has beside its index: the save name, else the id.
    const std::string& fileName() const { return flags & kHasName ? name : id; }
    bool operator==(const DirmFile&) const = default;
};

// The part of a DIRM chunk's data in the clear: the version and bundled flag, the count and (bundled) the offsets.
struct DirmHead {
    std::uint8_t version = 1;
    bool bundled = true;
    std::vector<std::uint32_t> offsets;  // one a file when bundled, else none
    std::size_t count = 0;
    std::size_t tableStart = 0;  // where the BZZ-encoded table begins in the data
};

// The clear part of DIRM data; nothing when the data is too short for it.
std::optional<DirmHead> ParseDirmHead(std::span<const std::uint8_t> data);
// The clear part as written: flags byte, count, and the offsets of a bundled directory.
std::string DirmHeadBytes(std::uint8_t version, bool bundled, const std::vector<std::uint32_t>& offsets);

// The decoded table of `count` files: sizes (3 bytes each), flags, then each file's NUL-ended id, save name
// and title as its flags say. The files' offsets are left 0. The reason in English when it is not such a table.
struct DirmTable {
    std::vector<DirmFile> files;
    std::string error;
};
DirmTable ParseDirmTable(std::string_view table, std::size_t count);
// The decoded table of those files, as ParseDirmTable reads it.
std::string DirmTableBytes(const std::vector<DirmFile>& files);

}  // namespace quillory
