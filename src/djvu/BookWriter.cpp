/*
 * Writes a bundled book front to back in one pass. The directory stands before the components, so
 * every size is settled first, the table is encoded, and the offsets are added up from the sizes.
 * Only then is the output opened, so a refusal before that leaves an existing file at that path
 * untouched. The writing then follows the very order of the adding up (directory, other chunks,
 * components), and a change to one must be made in the other.
 */
#include "djvu/BookWriter.h"

#include "djvu/BigEndian.h"
#include "djvu/ReadOnlyFile.h"

#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace quillory {

namespace {

// The most that a copy holds in memory at a time: 1 MiB.
constexpr std::size_t kCopyBlock = 1 << 20;

// Chunks start at even offsets, so an odd size takes one more byte: 7 becomes 8, and 8 stays 8.
std::uint64_t Padded(std::uint64_t size)
{
    return size + (size & 1);
}

// An output file written in order, by its bytes.
class Output {
public:
    explicit Output(const std::string& path)
        : m_fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
    {
    }
    ~Output()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    bool ok() const { return m_fd >= 0 && m_ok; }
    // Loops because write() may take fewer bytes than it was given. The first failure clears m_ok,
    // after which further calls do nothing, so callers may check once at the end.
    void Write(std::string_view bytes)
    {
        while (m_ok && !bytes.empty()) {
            const ssize_t n = write(m_fd, bytes.data(), bytes.size());
            m_ok = n > 0;
            if (m_ok)
                bytes.remove_prefix(std::size_t(n));
        }
    }
    // `size` is that of the data just written, not a position to reach: an odd one adds a single
    // zero byte.
    void PadTo(std::uint64_t size)
    {
        // The length is given because a view made from "\0" alone would be empty.
        if (size & 1)
            Write(std::string_view("\0", 1));
    }
    // For an output that was opened. m_fd is cleared first so that the destructor does not close
    // it again; the result covers earlier writes as well as close(), which may itself report a
    // late write error.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0 && m_ok;
    }

private:
    int m_fd;
    bool m_ok = true;
};

// Copies `size` bytes at `offset` of the file at `path` onto the output, a block at a time; false when they
// cannot be read.
bool CopyRange(const std::string& path, std::uint64_t offset, std::uint64_t size, Output& out)
{
    const ReadOnlyFile file(path);
    while (file.ok() && out.ok() && size > 0) {
        const std::uint64_t block = std::min<std::uint64_t>(size, kCopyBlock);
        const std::optional<std::string> bytes = file.ReadRange(offset, block);
        if (!bytes)
            return false;
        out.Write(*bytes);
        offset += block;
        size -= block;
    }
    // A failed write counts as failure too, and even an empty range needs a file that opens.
    return file.ok() && out.ok();
}

}  // namespace

std::string WriteBundledBook(
    const BookLayout& layout, const NewComponents& fresh, BzzTool& bzz, const std::string& outputPath)
{
    std::vector<DirmFile> files = layout.files;
    for (std::size_t k = 0; k < files.size(); ++k) {
        auto own = fresh.sizes.find(k);
        const std::uint64_t size = own != fresh.sizes.end() ? own->second : layout.components[k].size;
        // The table stores a size in 3 bytes, so 0xFFFFFF is the largest that fits.
        if (size > 0xFFFFFF)
            return "A component is too large for the directory (16 MiB at most).";
        files[k].size = std::uint32_t(size);
    }
    const std::optional<std::string> table = bzz.Encode(DirmTableBytes(files));
    if (!table)
        return "The directory cannot be encoded: " + bzz.error();

    // The flags byte, the 2-byte count and a 4-byte offset for each file, then the table: 2 files
    // and a 100-byte table make 3 + 8 + 100 = 111.
    const std::uint64_t directorySize = 3 + 4 * files.size() + table->size();
    // 16 bytes for "AT&T", "FORM", its length and "DJVM", and 8 for the DIRM header. With the 111
    // above, the next chunk starts at 16 + 8 + 112 = 136.
    std::uint64_t at = 16 + 8 + Padded(directorySize);
    for (const ChunkPlace& chunk : layout.otherChunks)
        at += Padded(chunk.size);
    std::vector<std::uint32_t> offsets;
    for (std::size_t k = 0; k < files.size(); ++k) {
        // Checked before narrowing, since an offset has only 32 bits in the directory.
        if (at > std::numeric_limits<std::uint32_t>::max())
            return "The book would be larger than a DjVu file can be (4 GiB).";
        offsets.push_back(std::uint32_t(at));
        at += Padded(files[k].size);
    }
    // The last component gets no pad byte, and the 12 bytes up to the end of the length field do
    // not count. Components of 51 and 7 bytes from 136 start at 136 and 188 and bring `at` to 196,
    // so the size is 196 - 1 - 12 = 183 in a file of 195 bytes.
    const std::uint64_t formSize = at - (files.empty() ? 0 : Padded(files.back().size) - files.back().size) - 12;
    if (formSize > std::numeric_limits<std::uint32_t>::max())
        return "The book would be larger than a DjVu file can be (4 GiB).";

    Output out(outputPath);
    if (!out.ok())
        return "The output cannot be created.";
    out.Write("AT&TFORM" + BigEndian32Bytes(formSize) + "DJVMDIRM" + BigEndian32Bytes(directorySize));
    out.Write(DirmHeadBytes(layout.version, true, offsets));
    out.Write(*table);
    out.PadTo(directorySize);
    for (const ChunkPlace& chunk : layout.otherChunks) {
        if (!CopyRange(layout.path, chunk.offset, chunk.size, out))
            return "The document's " + chunk.id + " chunk cannot be copied.";
        out.PadTo(chunk.size);
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (fresh.sizes.count(k)) {
            const MadeComponent made = fresh.make(k);
            if (!made.error.empty())
                return made.error;
            // The directory is already written with the size given, so other bytes would shift
            // every later offset.
            if (made.bytes.size() != files[k].size)
                return "The component \"" + layout.files[k].id + "\" was made anew at another size than given.";
            out.Write(made.bytes);
        } else if (!CopyRange(layout.components[k].path, layout.components[k].offset, layout.components[k].size, out))
            return "The component \"" + layout.files[k].id + "\" cannot be copied.";
        // Leaves out the last pad byte, as formSize does.
        if (k + 1 < files.size())
            out.PadTo(files[k].size);
    }
    if (!out.Close())
        return "The output cannot be written.";
    return {};
}

}  // namespace quillory
