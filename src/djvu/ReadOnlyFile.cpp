/*
 * Reads byte ranges of a file through one descriptor held for the object's life. A failed open
 * does not throw: the descriptor stays negative, ok() is false and Size() gives 0.
 */
#include "djvu/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::uint64_t ReadOnlyFile::Size() const
{
    struct stat status {};
    return m_fd >= 0 && fstat(m_fd, &status) == 0 ? std::uint64_t(status.st_size) : 0;
}

// pread may return fewer bytes than asked, so the loop goes on from where it stopped: 60 of 100
// bytes at offset 10 leave 40 to read at 70. End of file or an error gives false, with `out`
// perhaps partly filled. An empty `out` gives true.
bool ReadOnlyFile::Read(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    std::size_t done = 0;
    while (m_fd >= 0 && done < out.size()) {
        const ssize_t n = pread(m_fd, out.data() + done, out.size() - done, off_t(offset + done));
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return done == out.size();
}

std::optional<std::string> ReadOnlyFile::ReadRange(std::uint64_t offset, std::uint64_t size) const
{
    std::string bytes(size, '\0');
    if (!Read(offset, {reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    const ReadOnlyFile file(path);
    return file.ok() ? file.ReadRange(0, file.Size()) : std::nullopt;
}

}  // namespace quillory
