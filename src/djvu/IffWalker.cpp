/*
 * Walks the chunk tree of a DjVu file by its headers and gathers an outline: the page count and
 * the places of the INFO and INCL chunks. The file operations go through WalkFile, which opens the
 * file, has Walk check the tree and then hands descriptor and outline to the operation's own
 * lambda. Because the outline is complete before that lambda runs, a file with a broken tree is
 * refused before anything is written to it. Edits overwrite bytes in place, so chunk sizes and
 * offsets stay valid. Errors travel as texts, an empty one meaning success, and WalkFile adds the
 * path.
 */
#include "djvu/IffWalker.h"

#include "settings/NumberRule.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

namespace {

// Bounds the recursion between WalkRange and HandleChunk, so that a deeply nested file cannot
// exhaust the stack.
constexpr int kMaxFormDepth = 8;

// Packs the characters with the first one highest, the order in which Read32 assembles bytes, so
// IDs compare as numbers: "FORM" is 0x464F524D. The array length of 5 counts the closing zero and
// makes an ID of another length a compile error.
constexpr std::uint32_t FourCc(const char (&id)[5])
{
    return std::uint32_t(std::uint8_t(id[0])) << 24 | std::uint32_t(std::uint8_t(id[1])) << 16
        | std::uint32_t(std::uint8_t(id[2])) << 8 | std::uint32_t(std::uint8_t(id[3]));
}

constexpr std::uint32_t kMarker = FourCc("AT&T");
constexpr std::uint32_t kForm = FourCc("FORM");
constexpr std::uint32_t kDjvu = FourCc("DJVU");
constexpr std::uint32_t kDjvm = FourCc("DJVM");
constexpr std::uint32_t kPm44 = FourCc("PM44");  // a photo page: IW44 colour data alone
constexpr std::uint32_t kBm44 = FourCc("BM44");  // the same in greys
constexpr std::uint32_t kInfo = FourCc("INFO");
constexpr std::uint32_t kIncl = FourCc("INCL");
constexpr std::uint32_t kMaxIncludeName = 4096;
constexpr std::uint32_t kGammaFlagsOffset = 8;  // in an INFO chunk's data
// The two bytes at offsets 8 and 9 exist only in data of at least 10 bytes.
constexpr std::uint32_t kInfoWithGammaFlags = 10;

// Random access to the bytes of the file being walked.
class ByteSource {
public:
    explicit ByteSource(std::uint64_t size)
        : m_size(size)
    {
    }
    virtual ~ByteSource() = default;
    std::uint64_t Size() const { return m_size; }
    // Fills `out` with the bytes at `offset`; an error message when it cannot.
    virtual std::string Read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;

private:
    std::uint64_t m_size;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes)
        : ByteSource(bytes.size())
        , m_bytes(bytes)
    {
    }
    std::string Read(std::uint64_t offset, std::span<std::uint8_t> out) override
    {
        // The offset is tested first so that the subtraction cannot wrap; adding offset and length
        // instead could overflow.
        if (offset > m_bytes.size() || m_bytes.size() - offset < out.size())
            return "Premature end of file";
        std::copy_n(m_bytes.begin() + std::ptrdiff_t(offset), out.size(), out.begin());
        return {};
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

// Reads an open file through a buffer: the walk touches chunk headers only, a few bytes each.
class FileSource : public ByteSource {
public:
    FileSource(int fd, std::uint64_t size)
        : ByteSource(size)
        , m_fd(fd)
    {
    }
    std::string Read(std::uint64_t offset, std::span<std::uint8_t> out) override
    {
        // The buffer serves a request that lies wholly inside it; otherwise it is refilled from
        // the request's own offset. With bytes 0 to 65535 held, 8 bytes at 65532 start a new
        // buffer at 65532.
        if (offset < m_bufferStart || offset + out.size() > m_bufferStart + m_bufferLength) {
            if (auto error = Fill(offset); !error.empty())
                return error;
            // Fill stops at the end of the file without an error, so a short buffer is noticed
            // here. A request must also fit into the 64 KiB buffer; the walk asks for at most 8
            // bytes.
            if (m_bufferLength < out.size())
                return "Premature end of file";
        }
        std::memcpy(out.data(), m_buffer.data() + (offset - m_bufferStart), out.size());
        return {};
    }

private:
    std::string Fill(std::uint64_t offset)
    {
        // The length is cleared before the seek, so after a failed seek no old bytes pass for
        // those at the new offset.
        m_bufferStart = offset;
        m_bufferLength = 0;
        if (lseek(m_fd, off_t(offset), SEEK_SET) < 0)
            return "Cannot seek";
        // One read may return fewer bytes than asked, so reading goes on until the buffer is full
        // or the file ends; an interrupted call is repeated.
        while (m_bufferLength < m_buffer.size()) {
            ssize_t got = read(m_fd, m_buffer.data() + m_bufferLength, m_buffer.size() - m_bufferLength);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return "Cannot read";
            if (got == 0)
                break;
            m_bufferLength += std::size_t(got);
        }
        return {};
    }

    int m_fd;
    std::array<std::uint8_t, 64 * 1024> m_buffer {};
    std::uint64_t m_bufferStart = 0;
    std::size_t m_bufferLength = 0;
};

// One walk over the chunk tree; the outline collects what the operations need.
class Walk {
public:
    explicit Walk(ByteSource& source)
        : m_source(source)
    {
    }

    // Good for one call, since the outline is moved out at the end. The start is checked before
    // the walk because WalkRange passes over unknown chunk IDs and would not notice a file that is
    // no DjVu at all.
    WalkResult<IffOutline> Run()
    {
        if (m_source.Size() == 0)
            return Failed(std::string(kEmptyFileError));
        if (auto error = CheckStart(); !error.empty())
            return Failed(error);
        if (auto error = WalkRange(0, m_source.Size(), 0, 0); !error.empty())
            return Failed(error);
        return {std::move(m_outline), {}};
    }

private:
    static WalkResult<IffOutline> Failed(std::string error) { return {{}, std::move(error)}; }

    std::string Read32(std::uint64_t offset, std::uint32_t& value)
    {
        std::array<std::uint8_t, 4> bytes {};
        if (auto error = m_source.Read(offset, bytes); !error.empty())
            return error;
        value = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8
            | std::uint32_t(bytes[3]);
        return {};
    }

    // The file holds a FORM chunk, after the marker when there is one.
    std::string CheckStart()
    {
        // The ID is judged as soon as its four bytes are there, before the full header is
        // required: a 6-byte file "hello!" is reported as not DjVu, while 6 bytes beginning with
        // "FORM" are reported as cut short.
        std::uint64_t first = 0;
        std::uint32_t id = 0;
        if (m_source.Size() >= 4) {
            if (auto error = Read32(0, id); !error.empty())
                return error;
            first = id == kMarker ? 4 : 0;
        }
        if (m_source.Size() >= first + 4) {
            if (auto error = Read32(first, id); !error.empty())
                return error;
            if (id != kForm)
                return std::string(kNotDjVuError);
        }
        return m_source.Size() < first + 8 ? "Premature end of file" : "";
    }

    // A chunk from `pos` does not fit into the range that ends at `end`.
    std::string PastRange(std::uint64_t pos, std::uint64_t end, std::uint64_t formOffset) const
    {
        // A range that ends with the file means that bytes are missing; one that ends earlier
        // means that a chunk contradicts the size of the FORM around it.
        if (end == m_source.Size())
            return "Premature end of file";
        return "The chunk at offset " + std::to_string(pos) + " runs past the end of the FORM chunk at offset "
            + std::to_string(formOffset) + ".";
    }

    // Walks the chunks from start to end; depth FORMs enclose them, the innermost at formOffset.
    // Offsets are 64-bit, so every step moves forward by at least 4 bytes and the walk ends.
    std::string WalkRange(std::uint64_t start, std::uint64_t end, int depth, std::uint64_t formOffset)
    {
        std::uint64_t pos = start;
        while (pos < end) {
            std::uint32_t id = 0;
            if (end - pos < 4)
                return PastRange(pos, end, formOffset);
            if (auto error = Read32(pos, id); !error.empty())
                return error;
            std::uint64_t next = pos + 4;  // the marker carries no size
            // A marker is accepted between chunks too, not just at the start of the file.
            if (id != kMarker) {
                std::uint32_t size = 0;
                if (end - pos < 8)
                    return PastRange(pos, end, formOffset);
                if (auto error = Read32(pos + 4, size); !error.empty())
                    return error;
                // The 32-bit size is added in 64 bits, so a huge size gives a large `next` that
                // the test below refuses, not a small wrapped one.
                next = pos + 8 + size;
                if (next > end)
                    return PastRange(pos, end, formOffset);
                if (auto error = HandleChunk(id, pos, next, depth); !error.empty())
                    return error;
            }
            // The stored size leaves the pad byte out: a chunk at 12 with 5 data bytes ends at 25
            // and the next begins at 26. When the pad lies past the end, the loop simply stops.
            pos = next + (next & 1);  // pad byte to an even offset from the start of the file
        }
        return {};
    }

    // Records INFO and INCL chunks and descends into the FORM types that can hold pages; other
    // chunks are skipped unread. `end` excludes the pad byte, so end - data is the stored data
    // size.
    std::string HandleChunk(std::uint32_t id, std::uint64_t pos, std::uint64_t end, int depth)
    {
        // The data follows the 4-byte ID and the 4-byte size.
        std::uint64_t data = pos + 8;
        if (id == kInfo)
            return ReadInfo(data, end);
        // Includes outside a page are left out, as there is no page to credit them to.
        if (id == kIncl && m_page != 0)
            m_outline.includeChunks.push_back({data, std::uint32_t(end - data), m_page});
        if (id != kForm)
            return {};
        std::uint32_t type = 0;
        if (end - data < 4)
            return "The FORM chunk at offset " + std::to_string(pos) + " is too short to hold its type.";
        if (auto error = Read32(data, type); !error.empty())
            return error;
        // Inside a page such a FORM is not counted again; it falls through to the types passed
        // over below.
        if ((type == kPm44 || type == kBm44) && m_page == 0) {
            ++m_outline.pageCount;  // a page of its own, as DjVuLibre counts it; it holds no INFO
            return {};
        }
        if (type != kDjvu && type != kDjvm)
            return {};  // shared components, thumbnails and the like are passed over
        // The outermost FORM arrives with depth 0, so eight levels are walked and a ninth is
        // refused.
        if (depth == kMaxFormDepth)
            return "FORM chunks nest deeper than " + std::to_string(kMaxFormDepth) + " levels at offset "
                + std::to_string(pos) + ".";
        // The page is saved and put back, so chunks that follow a nested page are credited to the
        // enclosing one, or to 0 outside pages. Numbers are given in the order in which pages
        // begin.
        const int enclosingPage = m_page;
        if (type == kDjvu)
            m_page = ++m_outline.pageCount;
        // The children begin after the 4-byte type.
        std::string error = WalkRange(data + 4, end, depth + 1, pos);
        m_page = enclosingPage;
        return error;
    }

    std::string ReadInfo(std::uint64_t data, std::uint64_t end)
    {
        // A chunk too short for its fields is recorded all the same, with those fields left at
        // their defaults; whether that is an error depends on the operation, which looks at
        // dataSize.
        InfoChunk info {data, std::uint32_t(end - data), {}, {}, m_page};
        if (info.dataSize >= 4) {
            std::array<std::uint8_t, 8> bytes {};  // the sizes (big-endian), the version, the dpi (little-endian)
            // Data of 4 to 7 bytes gives width and height alone; the array starts as zeros, so the
            // resolution comes out as 0.
            const std::size_t read = info.dataSize >= 8 ? 8 : 4;
            if (auto error = m_source.Read(data, std::span(bytes).first(read)); !error.empty())
                return error;
            // The bytes 09 F6 0C E4 give 2550 by 3300, and 2C 01 in the last two places gives 300
            // dpi.
            info.size = {bytes[0] * 256 + bytes[1], bytes[2] * 256 + bytes[3], bytes[6] | bytes[7] << 8};
        }
        if (info.dataSize >= kInfoWithGammaFlags) {
            std::array<std::uint8_t, 2> bytes {};
            if (auto error = m_source.Read(data + kGammaFlagsOffset, bytes); !error.empty())
                return error;
            info.gammaFlags = InfoGammaFlags {bytes[0], bytes[1]};
        }
        m_outline.infoChunks.push_back(info);
        return {};
    }

    // Held by reference, so the source must outlive the walk.
    ByteSource& m_source;
    IffOutline m_outline;
    int m_page = 0;  // of the FORM:DJVU being walked
};

// An open file descriptor, closed at the end of the scope.
class OpenFile {
public:
    // O_CLOEXEC keeps the descriptor from leaking into programs that this process starts
    // meanwhile.
    OpenFile(const std::string& path, int flags)
        : m_fd(open(path.c_str(), flags | O_CLOEXEC))
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Folders and devices are not DjVu files.
    bool IsOpenRegularFile() const
    {
        // The open descriptor is examined, not the path, so the file checked is the one read even
        // if the path is replaced in between.
        struct stat status { };
        return m_fd >= 0 && fstat(m_fd, &status) == 0 && S_ISREG(status.st_mode);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

std::string WithPath(const std::string& error, const std::string& path)
{
    return error + "\n" + path;
}

// Opens and walks the file; `act` turns the outline into the operation's result.
template <class T, class Act> WalkResult<T> WalkFile(const std::string& path, int flags, Act act)
{
    // Stays open until the function returns, since `act` may read or write through the same
    // descriptor.
    OpenFile file(path, flags);
    if (!file.IsOpenRegularFile())
        return {{}, WithPath("Cannot open djvu file.", path)};
    // The length is taken once and bounds the whole walk; the position this leaves at the end does
    // not matter, as FileSource seeks before it reads.
    off_t length = lseek(file.fd(), 0, SEEK_END);
    if (length < 0)
        return {{}, WithPath("Cannot seek through file.", path)};
    FileSource source(file.fd(), std::uint64_t(length));
    WalkResult<IffOutline> outline = Walk(source).Run();
    if (!outline.ok())
        return {{}, WithPath(outline.error, path)};
    WalkResult<T> result = act(file.fd(), outline.value);
    if (!result.ok())
        result.error = WithPath(result.error, path);
    return result;
}

std::string TooShortInfo(const InfoChunk& info)
{
    // Stepping back over the 8-byte header gives the offset of the chunk itself, the one that the
    // walk's messages use too.
    return "The INFO chunk at offset " + std::to_string(info.dataOffset - 8) + " is too short.";
}

// Overwrites bytes at a place that the outline has shown to exist, so the file keeps its length.
std::string WriteBytes(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    if (lseek(fd, off_t(offset), SEEK_SET) < 0)
        return "Cannot seek";
    ssize_t written = 0;
    do {
        written = write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    // A partial write counts as a failure; it is not continued.
    return written == ssize_t(bytes.size()) ? std::string() : "Cannot write";
}

std::uint16_t ResolutionFromText(const std::string& text)
{
    // Clamping comes before the narrowing, which would otherwise wrap: 70000 becomes 65535 instead
    // of 4464, and a negative number becomes 0.
    return std::uint16_t(std::clamp(LeadingInteger(text), 0, 65535));
}

}  // namespace

WalkResult<IffOutline> OutlineDjVuBytes(std::span<const std::uint8_t> bytes)
{
    MemorySource source(bytes);
    // No path is known here, so an error keeps the walk's bare text.
    return Walk(source).Run();
}

WalkResult<int> CountPages(const std::string& path)
{
    return WalkFile<int>(path, O_RDONLY, [](int, const IffOutline& outline) {
        return WalkResult<int> {outline.pageCount, {}};
    });
}

WalkResult<PageSize> ReadPageSize(const std::string& path)
{
    return WalkFile<PageSize>(path, O_RDONLY, [](int, const IffOutline& outline) -> WalkResult<PageSize> {
        // A file without INFO, such as a lone photo page, gives a default PageSize and no error.
        if (outline.infoChunks.empty())
            return {};
        // With several INFO chunks the last in the file decides, whichever page it belongs to.
        const InfoChunk& last = outline.infoChunks.back();
        if (last.dataSize < 4)
            return {{}, TooShortInfo(last)};
        return {last.size, {}};
    });
}

WalkResult<std::vector<PageSize>> ReadPageSizes(const std::string& path)
{
    using Result = WalkResult<std::vector<PageSize>>;
    return WalkFile<std::vector<PageSize>>(path, O_RDONLY, [](int, const IffOutline& outline) -> Result {
        // There is an entry for each counted page, so indexes match page numbers less one; photo
        // pages have no INFO recorded and keep the default size.
        std::vector<PageSize> sizes(std::size_t(outline.pageCount));
        std::vector<bool> measured(sizes.size(), false);
        for (const InfoChunk& info : outline.infoChunks) {
            // The first INFO of a page decides and later ones are ignored; one outside the pages
            // has no entry to fill, and its page of 0 would give an index out of range.
            if (info.page == 0 || measured[std::size_t(info.page - 1)])
                continue;
            measured[std::size_t(info.page - 1)] = true;
            if (info.dataSize < 4)
                return {{}, TooShortInfo(info)};
            sizes[std::size_t(info.page - 1)] = info.size;
        }
        return {std::move(sizes), {}};
    });
}

WalkResult<int> SetResolution(const std::string& path, const std::string& resolutionText)
{
    std::uint16_t resolution = ResolutionFromText(resolutionText);
    // The resolution is stored low byte first: 300 is 0x012C and is written as 2C 01.
    std::array<std::uint8_t, 2> bytes {std::uint8_t(resolution & 0xFF), std::uint8_t(resolution >> 8)};
    return WalkFile<int>(path, O_RDWR, [&](int fd, const IffOutline& outline) -> WalkResult<int> {
        // All the chunks are checked before the first write, so one that is too short leaves the
        // file as it was.
        for (const InfoChunk& info : outline.infoChunks) {
            if (info.dataSize < 8)
                return {{}, TooShortInfo(info)};
        }
        for (const InfoChunk& info : outline.infoChunks) {
            // The resolution sits at data offset 6, after two bytes each for width and height and
            // two for the version.
            if (auto error = WriteBytes(fd, info.dataOffset + 6, bytes); !error.empty())
                return {{}, error};
        }
        return {int(outline.infoChunks.size()), {}};
    });
}

WalkResult<std::vector<std::string>> ReadIncludeNames(const std::string& path)
{
    using Names = std::vector<std::string>;
    return WalkFile<Names>(path, O_RDONLY, [](int fd, const IffOutline& outline) -> WalkResult<Names> {
        Names names;
        for (const IncludeChunk& include : outline.includeChunks) {
            // Names are wanted for the first page alone, so the first chunk of another page ends
            // the search.
            if (include.page != 1)
                break;
            // The size comes from the file, so it is limited before a string of that length is
            // allocated.
            if (include.dataSize > kMaxIncludeName)
                return {{}, "The INCL chunk at offset " + std::to_string(include.dataOffset - 8) + " is too long."};
            std::string name(include.dataSize, '\0');
            // Reads at a given offset without a seek; fewer bytes than asked for count as a
            // failure.
            if (pread(fd, name.data(), name.size(), off_t(include.dataOffset)) != ssize_t(name.size()))
                return {{}, "Cannot read"};
            names.push_back(std::move(name));
        }
        return {std::move(names), {}};
    });
}

WalkResult<std::optional<InfoGammaFlags>> ReadInfoGammaFlags(const std::string& path)
{
    using Result = WalkResult<std::optional<InfoGammaFlags>>;
    return WalkFile<std::optional<InfoGammaFlags>>(path, O_RDONLY, [](int, const IffOutline& outline) -> Result {
        if (outline.infoChunks.empty())
            return {};
        // The value is empty when the last INFO chunk has fewer than 10 data bytes; that is not an
        // error.
        return {outline.infoChunks.back().gammaFlags, {}};
    });
}

WalkResult<int> WriteInfoGammaFlags(const std::string& path, InfoGammaFlags gammaFlags)
{
    std::array<std::uint8_t, 2> bytes {gammaFlags.gamma, gammaFlags.flags};
    return WalkFile<int>(path, O_RDWR, [&](int fd, const IffOutline& outline) -> WalkResult<int> {
        int written = 0;
        for (const InfoChunk& info : outline.infoChunks) {
            // Chunks without the two bytes are skipped, because writing there would hit whatever
            // follows them. The result counts the chunks changed: INFO chunks of 10 and 8 data
            // bytes give 1.
            if (!info.gammaFlags)
                continue;
            if (auto error = WriteBytes(fd, info.dataOffset + kGammaFlagsOffset, bytes); !error.empty())
                return {{}, error};
            ++written;
        }
        return {written, {}};
    });
}

}  // namespace quillory
