/*
 * Turns a DjVu file into a BookLayout by trying three shapes in turn: a single page, known from
 * its first 16 bytes, then a bundled book, then an indirect document reached through its index.
 * For the last two the outline yields the raw directory, whose clear head says where the encoded
 * table begins, and the table is decoded before it is parsed. A failure on this path comes back as
 * an otherwise empty layout holding the reason.
 */
#include "djvu/BookReading.h"

#include "djvu/BigEndian.h"
#include "djvu/ReadOnlyFile.h"

#include <array>

namespace quillory {

namespace {

BookLayout Refused(std::string error)
{
    BookLayout layout;
    layout.error = std::move(error);
    return layout;
}

}  // namespace

BookLayout ReadBookLayout(const std::string& path, BzzTool& bzz)
{
    const ReadOnlyFile book(path);
    if (!book.ok())
        return Refused("The file cannot be opened.");
    std::array<std::uint8_t, 16> start {};
    if (book.Size() >= start.size() && book.Read(0, start)
        && std::string(start.begin(), start.begin() + 8) == "AT&TFORM") {
        const std::string type(start.begin() + 12, start.end());
        // The stored length leaves out the 8 bytes of "FORM" and itself. Widening before adding
        // keeps a length near 4 GiB from wrapping.
        const std::uint64_t size = 8 + std::uint64_t(BigEndian32At(start.data() + 8));
        // The 4 bytes taken off are "AT&T"; the check for 16 bytes above keeps this from going
        // below zero.
        if ((type == "DJVU" || type == "PM44" || type == "BM44") && size <= book.Size() - 4)
            return SinglePageLayout(path, size);
    }
    const BookOutline outline
        = OutlineBook(book.Size(), [&](std::uint64_t offset, std::span<std::uint8_t> out) { return book.Read(offset, out); });
    if (!outline.error.empty())
        return Refused(outline.error);
    const auto* data = reinterpret_cast<const std::uint8_t*>(outline.directoryData.data());
    const std::optional<DirmHead> head = ParseDirmHead({data, outline.directoryData.size()});
    if (!head)
        return Refused("The document's directory is too short.");
    // ParseDirmHead has checked that tableStart lies within the data, so substr cannot throw.
    const std::optional<std::string> table = bzz.Decode(std::string_view(outline.directoryData).substr(head->tableStart));
    if (!table)
        return Refused("The document's directory cannot be decoded: " + bzz.error());
    // A parse error is not looked at here: it travels inside `files` to the layout function.
    DirmTable files = ParseDirmTable(*table, head->count);
    if (head->bundled)
        return BundledLayout(outline, *head, std::move(files), path);
    // The slash is kept: "/a/b.djvu" gives "/a/", while a bare "b.djvu" gives an empty folder, so
    // components are then sought relative to the current directory.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return IndirectLayout(outline, *head, std::move(files), path, folder, [](const std::string& component) {
        const ReadOnlyFile file(component);
        std::array<std::uint8_t, 12> header {};
        if (!file.ok() || !file.Read(0, header))
            return std::optional<ComponentPlace>();
        const std::string head8(header.begin(), header.begin() + 8);
        const std::uint64_t offset = head8 == "AT&TFORM" ? 4 : 0;
        if (offset == 0 && !head8.starts_with("FORM"))
            return std::optional<ComponentPlace>();
        const std::uint64_t size = 8 + std::uint64_t(BigEndian32At(header.data() + offset + 4));
        // The 12 bytes read above make the file longer than `offset`, so the subtraction cannot
        // wrap.
        if (size > file.Size() - offset)
            return std::optional<ComponentPlace>();
        return std::optional<ComponentPlace>({{}, offset, size});
    });
}

}  // namespace quillory
