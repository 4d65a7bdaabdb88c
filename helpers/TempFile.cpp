/*
 * Makes temporary files that vanish unless kept, and the names for them. A caller builds a
 * pattern, creates the file, writes and closes it, then renames it and calls Keep; on any earlier
 * exit the destructor closes and unlinks it.
 */
#include "TempFile.h"

#include "SignalCleanup.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory::helpers {

TempFile::~TempFile()
{
    if (m_fd != -1)
        close(m_fd);
    if (!m_path.empty() && !m_keep)
        unlink(m_path.c_str());
    Unregister(m_signalSlot);
}

bool TempFile::Create(std::string pattern, Readers readers)
{
    // Held until Create returns, so no handled signal falls between mkstemp and the registration.
    SignalsHeld held;
    int fd = mkstemp(pattern.data());
    if (fd == -1)
        return false;
    m_signalSlot = RegisterForRemoval(pattern.c_str());
    m_fd = fd;
    m_path = pattern;
    if (readers == Readers::asForANewFile) {  // mkstemp makes the file its owner's only
        // umask can only be read by setting it, hence the second call to restore it; a mask of 022
        // gives mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(m_fd, 0666 & ~mask);
    }
    return true;
}

bool TempFile::Write(const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = write(m_fd, bytes, size);
        if (written == -1) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

bool TempFile::Close()
{
    // Cleared even if close fails, so the destructor never closes the same descriptor twice.
    int fd = m_fd;
    m_fd = -1;
    return close(fd) == 0;
}

void TempFile::Keep()
{
    Unregister(m_signalSlot);
    // The destructor must not hand back a slot already given up.
    m_signalSlot = -1;
    m_keep = true;
}

std::string PatternBeside(const std::string& path)
{
    constexpr std::string_view kSuffix = ".XXXXXX";
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    // A limit of 255 leaves 248 bytes for the name; 255 also stands in when pathconf gives no
    // usable limit.
    const std::size_t longest = (limit > long(kSuffix.size()) ? std::size_t(limit) : 255) - kSuffix.size();
    if (name.size() > longest)
        name.resize(longest);
    for (char& c : name)
        if (std::uint8_t(c) < 0x20 || std::uint8_t(c) >= 0x7F)
            c = '_';
    return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + name + std::string(kSuffix);
}

std::string TemporaryFolder()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

}  // namespace quillory::helpers
