#pragma once

#include "djvu/DirmCodec.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillory {

// A chunk of a file: where its header starts and its size with the header, without a pad byte.
struct ChunkPlace {
    std::string id;  // 4 bytes
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The top level of a FORM:DJVM: its chunks in file order and the data of its first DIRM.
struct BookOutline {
    std::vector<ChunkPlace> chunks;
    std::string directoryData;
    std::string error;  // in English; empty on success
};

// Reads `out.size()` bytes at `offset`; false when they are not there.
using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)>;

// The outline of a document of `fileSize` bytes ("AT&T" FORM:DJVM with a DIRM), reading chunk headers only.
BookOutline OutlineBook(std::uint64_t fileSize, const ReadAt& read);

// Where a component's FORM chunk lies: in the book itself, or in a file of an indirect document beside its index.
struct ComponentPlace {
    std::string path;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// A document as the one-pass insertion reads it: its directory as stored, where each component's bytes are,
// and the top-level chunks that are neither the directory nor a component (NAVM), in file order.
struct BookLayout {
    std::uint8_t version = 1;
    std::vector<DirmFile> files;
    std::vector<ComponentPlace> components;  // one a file
    std::vector<ChunkPlace> otherChunks;  // of the file at `path`
    std::string path;
    std::string error;  // in English; empty on success
};

// The layout of a bundled book from its outline and its directory (of version 1): every file's offset must be a
// FORM chunk of the outline of the directory's size. `bookPath` is the path the chunks are read from.
BookLayout BundledLayout(const BookOutline& outline, const DirmHead& head, DirmTable table, const std::string& bookPath);

// The layout of an indirect document from its index's outline and directory (of version 1): each component is
// the file of its save name (no '/', not "." or "..") beside the index (`folder` ends in '/'); `formPlace` gives
// where the FORM chunk lies in a file (after its "AT&T", or at its start: minidjvu writes none), or nothing when
// the file is no such DjVu file.
BookLayout IndirectLayout(const BookOutline& outline, const DirmHead& head, DirmTable table,
    const std::string& indexPath, const std::string& folder,
    const std::function<std::optional<ComponentPlace>(const std::string&)>& formPlace);

// The layout of a single-page document at `path` ("AT&T", then its FORM:DJVU, PM44 or BM44 of `formSize` bytes
// with the header): one page whose id is the file's name, as a bundled book made of it names it.
BookLayout SinglePageLayout(const std::string& path, std::uint64_t formSize);

}  // namespace quillory
