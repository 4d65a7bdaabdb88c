#pragma once

// Crafted directories for e2e tests: a bundled document whose components are named otherwise.

#include "e2e/DjVuDocuments.h"
#include "support/IffBytes.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <string>

namespace quillory::testing {

// A bundled document whose directory (DIRM) names component `from` as `to`, as a crafted file could. The
// directory's BZZ part is decoded and encoded again with DjVuLibre's bzz; the offsets follow the new size.
inline std::string RenamedInDirectory(
    const std::string& bundle, const std::string& from, const std::string& to, const TempFolder& work)
{
    EXPECT_EQ(bundle.substr(0, 4) + bundle.substr(12, 8), "AT&TDJVMDIRM");
    std::size_t size = BigEndianAt(bundle, 20);
    std::string directory = bundle.substr(24, size);
    std::size_t count = std::uint8_t(directory[1]) * 256u + std::uint8_t(directory[2]);
    std::size_t head = 3 + 4 * count;  // flags, count and the offsets of a bundled directory
    work.Write("dirm.bzz", directory.substr(head));
    Tool("bzz", {"-d", work.str() + "dirm.bzz", work.str() + "dirm"});
    std::string table = work.Read("dirm");
    for (auto at = table.find(from + '\0'); at != std::string::npos; at = table.find(from + '\0', at + to.size() + 1))
        table.replace(at, from.size(), to);
    work.Write("renamed", table);
    Tool("bzz", {"-e", work.str() + "renamed", work.str() + "renamed.bzz"});
    std::string renamed = directory.substr(0, head) + work.Read("renamed.bzz");

    auto padded = [](std::size_t n) { return n + (n & 1); };
    std::int64_t shift = std::int64_t(padded(renamed.size())) - std::int64_t(padded(size));
    for (std::size_t k = 0; k < count; ++k)
        renamed.replace(3 + 4 * k, 4, BigEndian32(std::uint32_t(BigEndianAt(renamed, 3 + 4 * k) + shift)));
    std::string components = bundle.substr(24 + padded(size));
    std::string dirm = Chunk("DIRM", renamed) + (renamed.size() % 2 ? std::string(1, '\0') : std::string());
    return DjVuFile(Chunk("FORM", "DJVM" + dirm + components));
}

}  // namespace quillory::testing
