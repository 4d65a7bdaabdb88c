/*
 * Works out where the parts of a DjVu document lie, without loading the document whole.
 * OutlineBook walks the top-level chunks through the caller's read function and keeps the raw
 * directory; the bundled and indirect layouts then combine that outline with the decoded
 * directory, and a single page gets a made-up directory of one file. In a finished layout,
 * files[k] describes components[k]. Problems are returned in the `error` field, which has to be
 * looked at before anything else is used.
 */
#include "djvu/BookLayout.h"

#include "djvu/BigEndian.h"

#include <algorithm>
#include <array>
#include <map>

namespace quillory {

namespace {

// 16 MiB, tested before the directory's buffer is allocated, so that a damaged length cannot ask
// for gigabytes.
constexpr std::uint64_t kMaxDirectory = 16 << 20;

BookLayout Refused(std::string error)
{
    BookLayout layout;
    layout.error = std::move(error);
    return layout;
}

// The directory format that DjVuLibre has written since version 3 (an older one lays its table out otherwise).
constexpr std::uint8_t kDirectoryVersion = 1;

std::string VersionRefusal(int version)
{
    return "The document's directory is of version " + std::to_string(version) + ", not 1.";
}

// The top-level chunks that are not the first DIRM and not in `components`.
std::vector<ChunkPlace> OtherChunks(const BookOutline& outline, const std::vector<std::uint64_t>& components)
{
    // `components` has to be sorted for the binary search. A second DIRM chunk is listed like any
    // other.
    std::vector<ChunkPlace> others;
    bool directory = false;
    for (const ChunkPlace& chunk : outline.chunks) {
        if (!directory && chunk.id == "DIRM") {
            directory = true;
            continue;
        }
        if (!std::binary_search(components.begin(), components.end(), chunk.offset))
            others.push_back(chunk);
    }
    return others;
}

}  // namespace

BookOutline OutlineBook(std::uint64_t fileSize, const ReadAt& read)
{
    BookOutline outline;
    std::array<std::uint8_t, 16> head {};
    // The 16 bytes are "AT&T", "FORM", the 4-byte length and "DJVM".
    if (fileSize < head.size() || !read(0, head)) {
        outline.error = "The file is too short for a DjVu document.";
        return outline;
    }
    if (std::string(head.begin(), head.begin() + 8) != "AT&TFORM"
        || std::string(head.begin() + 12, head.end()) != "DJVM") {
        outline.error = "Not a bundled or indirect DjVu document: it does not begin with a FORM:DJVM chunk.";
        return outline;
    }
    // The length counts from byte 12, just after its own field, so 100 gives an end of 112. The
    // sum is made in 64 bits, where a large length cannot wrap. Bytes after the end are not looked
    // at.
    const std::uint64_t end = 12 + std::uint64_t(BigEndian32At(head.data() + 8));
    if (end > fileSize) {
        outline.error = "The document's FORM:DJVM chunk runs past the end of the file.";
        return outline;
    }
    // Starts behind "DJVM". Fewer than 8 bytes left over cannot hold a chunk header and end the
    // walk without an error.
    for (std::uint64_t at = 16; at + 8 <= end;) {
        std::array<std::uint8_t, 8> header {};
        if (!read(at, header)) {
            outline.error = "The file cannot be read.";
            return outline;
        }
        // Counts the 8 header bytes too, so a chunk's size spans the whole chunk from its id on.
        const std::uint64_t size = 8 + std::uint64_t(BigEndian32At(header.data() + 4));
        // Written as a subtraction, which cannot wrap because the loop condition keeps `at` below
        // `end`.
        if (size > end - at) {
            outline.error = "A chunk of the document runs past the end of its FORM:DJVM chunk.";
            return outline;
        }
        ChunkPlace chunk {std::string(header.begin(), header.begin() + 4), at, size};
        if (chunk.id == "DIRM" && outline.directoryData.empty()) {
            if (size - 8 > kMaxDirectory) {
                outline.error = "The document's directory is too large.";
                return outline;
            }
            std::string data(size - 8, '\0');
            if (!read(at + 8, {reinterpret_cast<std::uint8_t*>(data.data()), data.size()})) {
                outline.error = "The file cannot be read.";
                return outline;
            }
            outline.directoryData = std::move(data);
        }
        outline.chunks.push_back(std::move(chunk));
        // IFF chunks start at even offsets: a chunk of 13 bytes moves on by 14. The padding byte
        // is not part of the recorded size.
        at += size + (size & 1);
    }
    if (outline.directoryData.empty())
        outline.error = "The document has no directory (DIRM chunk).";
    return outline;
}

BookLayout BundledLayout(const BookOutline& outline, const DirmHead& head, DirmTable table, const std::string& bookPath)
{
    if (!table.error.empty())
        return Refused(table.error);
    if (head.version != kDirectoryVersion)
        return Refused(VersionRefusal(head.version));
    // Offsets and files are matched by position, so the loop below can index both with k only when
    // the counts agree.
    if (head.offsets.size() != table.files.size())
        return Refused("The directory's offsets are not one a file.");
    // Points into `outline.chunks`, which stays unchanged while the map is in use.
    std::map<std::uint64_t, const ChunkPlace*> byOffset;
    for (const ChunkPlace& chunk : outline.chunks)
        byOffset[chunk.offset] = &chunk;
    BookLayout layout;
    layout.version = head.version;
    layout.path = bookPath;
    std::vector<std::uint64_t> offsets;
    for (std::size_t k = 0; k < table.files.size(); ++k) {
        DirmFile& file = table.files[k];
        file.offset = head.offsets[k];
        auto chunk = byOffset.find(file.offset);
        // The sizes compare directly because both include the 8-byte chunk header.
        if (chunk == byOffset.end() || chunk->second->id != "FORM" || chunk->second->size != file.size)
            return Refused("The directory's file " + std::to_string(k + 1)
                + " is not a FORM chunk of the document at the offset and of the size the directory gives.");
        layout.components.push_back({bookPath, file.offset, file.size});
        offsets.push_back(file.offset);
    }
    // The order serves both the search for neighbours that are equal and the binary search in
    // OtherChunks: 48, 900, 48 becomes 48, 48, 900, and the repeated 48 is refused.
    std::sort(offsets.begin(), offsets.end());
    if (std::adjacent_find(offsets.begin(), offsets.end()) != offsets.end())
        return Refused("Two files of the directory are one chunk of the document.");
    layout.otherChunks = OtherChunks(outline, offsets);
    layout.files = std::move(table.files);
    return layout;
}

BookLayout IndirectLayout(const BookOutline& outline, const DirmHead& head, DirmTable table,
    const std::string& indexPath, const std::string& folder,
    const std::function<std::optional<ComponentPlace>(const std::string&)>& formPlace)
{
    if (!table.error.empty())
        return Refused(table.error);
    if (head.version != kDirectoryVersion)
        return Refused(VersionRefusal(head.version));
    BookLayout layout;
    layout.version = head.version;
    layout.path = indexPath;
    for (const DirmFile& file : table.files) {
        const std::string& name = file.fileName();
        // The name is appended to `folder`, so a slash or a dot name could lead to something other
        // than a file in that folder.
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
            return Refused("The component name \"" + name + "\" names no file beside the index.");
        const std::string path = folder + name;
        std::optional<ComponentPlace> place = formPlace(path);
        if (!place)
            return Refused("The component \"" + file.fileName() + "\" is not a DjVu file beside the index.");
        place->path = path;
        layout.components.push_back(std::move(*place));
    }
    // No component lies in the index file itself, so all its chunks but the directory are passed
    // on.
    layout.otherChunks = OtherChunks(outline, {});
    layout.files = std::move(table.files);
    return layout;
}

BookLayout SinglePageLayout(const std::string& path, std::uint64_t formSize)
{
    BookLayout layout;
    DirmFile page;
    page.flags = DirmFile::page;
    // Without a slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole path;
    // "books/a.djvu" gives "a.djvu".
    page.id = path.substr(path.rfind('/') + 1);
    page.size = std::uint32_t(formSize);
    layout.files.push_back(std::move(page));
    // The page's FORM chunk starts at byte 4, behind the "AT&T" mark. `formSize` is put down as
    // both the file's and the component's size, so it has to mean the same as in the other
    // layouts.
    layout.components.push_back({path, 4, formSize});
    layout.path = path;
    return layout;
}

}  // namespace quillory
