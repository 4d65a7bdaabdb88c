/*
 * Converts a DIRM directory between its bytes and structs, in two halves: a clear head, and a
 * table that is BZZ-encoded in the chunk. The table functions work on decoded bytes, so the coding
 * is left to the caller. The count stands only in the head, which must therefore be parsed before
 * the table. Flags and strings pass through unchanged both ways.
 */
#include "djvu/DirmCodec.h"

#include "djvu/BigEndian.h"

namespace quillory {

std::optional<DirmHead> ParseDirmHead(std::span<const std::uint8_t> data)
{
    if (data.size() < 3)
        return std::nullopt;
    DirmHead head;
    // The top bit is the bundled flag and the other seven are the version: 0x81 is a bundled
    // directory of version 1.
    head.version = data[0] & 0x7F;
    head.bundled = (data[0] & 0x80) != 0;
    head.count = std::size_t(data[1]) << 8 | data[2];
    head.tableStart = 3;
    if (head.bundled) {
        // Counts the whole offsets that fit after the first 3 bytes. Two files need 11 bytes; with
        // 10, (10 - 3) / 4 = 1 is too few.
        if ((data.size() - 3) / 4 < head.count)
            return std::nullopt;
        for (std::size_t k = 0; k < head.count; ++k) {
            head.offsets.push_back(BigEndian32At(data.data() + 3 + 4 * k));
        }
        head.tableStart += 4 * head.count;
    }
    return head;
}

std::string DirmHeadBytes(std::uint8_t version, bool bundled, const std::vector<std::uint32_t>& offsets)
{
    // The count field has 16 bits, so it can state 65535 files at most.
    const std::size_t count = offsets.size();
    std::string bytes {char((version & 0x7F) | (bundled ? 0x80 : 0)), char(count >> 8 & 0xFF), char(count & 0xFF)};
    for (std::uint32_t offset : offsets)
        bytes += BigEndian32Bytes(offset);
    return bytes;
}

namespace {

// The NUL-ended string at `at`, which moves past it; nothing when no NUL ends it.
std::optional<std::string> TakeString(std::string_view table, std::size_t& at)
{
    // When no NUL is found, `at` stays where it was.
    const std::size_t end = table.find('\0', at);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string text(table.substr(at, end - at));
    at = end + 1;
    return text;
}

}  // namespace

DirmTable ParseDirmTable(std::string_view table, std::size_t count)
{
    DirmTable result;
    // Each file takes at least 4 bytes, 3 of size and 1 of flags. Checking this first keeps the
    // indexing below inside the table.
    if (table.size() / 4 < count) {
        result.error = "The directory's table is shorter than its sizes and flags.";
        return result;
    }
    result.files.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Goes through uint8_t because a signed char of 0xFF would otherwise widen to 0xFFFFFFFF
        // and spoil the size.
        const auto byte = [&](std::size_t at) { return std::uint32_t(std::uint8_t(table[at])); };
        result.files[k].size = byte(3 * k) << 16 | byte(3 * k + 1) << 8 | byte(3 * k + 2);
        // The table is stored by columns, not by file: for 2 files the sizes start at 0 and 3, the
        // flags are at 6 and 7, and the strings begin at 8.
        result.files[k].flags = std::uint8_t(table[3 * count + k]);
    }
    std::size_t at = 4 * count;
    for (DirmFile& file : result.files) {
        std::optional<std::string> id = TakeString(table, at);
        // The strings must be taken in this order, as each call moves `at`. An absent name counts
        // as an empty string, so only a missing NUL leaves nothing and fails the table.
        std::optional<std::string> name = file.flags & DirmFile::kHasName ? TakeString(table, at) : std::string();
        std::optional<std::string> title = file.flags & DirmFile::kHasTitle ? TakeString(table, at) : std::string();
        if (!id || !name || !title) {
            result.files.clear();
            result.error = "The directory's table ends inside its names.";
            return result;
        }
        file.id = std::move(*id);
        file.name = std::move(*name);
        file.title = std::move(*title);
    }
    return result;
}

std::string DirmTableBytes(const std::vector<DirmFile>& files)
{
    std::string table;
    // Only the low 24 bits of a size are written; WriteBundledBook refuses larger ones beforehand.
    for (const DirmFile& file : files)
        table += {char(file.size >> 16 & 0xFF), char(file.size >> 8 & 0xFF), char(file.size & 0xFF)};
    for (const DirmFile& file : files)
        table += char(file.flags);
    for (const DirmFile& file : files) {
        // The NUL is added as a char, since a "\0" literal would append nothing.
        table += file.id + '\0';
        if (file.flags & DirmFile::kHasName)
            table += file.name + '\0';
        if (file.flags & DirmFile::kHasTitle)
            table += file.title + '\0';
    }
    return table;
}

}  // namespace quillory
