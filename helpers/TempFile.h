#pragma once

#include <cstddef>
#include <string>

namespace quillory::helpers {

// A file made with mkstemp from a path ending in "XXXXXX", removed when the object ends unless kept, and
// registered for removal on a signal (SignalCleanup) while it lives unkept.
class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates the file, open for writing with the permissions of a new file (umask applied);
    // false with errno set when it cannot be made.
    bool Create(std::string pattern);
    // Writes all bytes; false with errno set on failure.
    bool Write(const void* data, std::size_t size);
    // Closes the file; false with errno set when its data could not be written.
    bool Close();
    // The file stays: it has been renamed or handed on.
    void Keep();

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_keep = false;
    int m_signalSlot = -1;
};

// The system's temporary folder ($TMPDIR when it names a folder), without a final '/'; "/tmp" otherwise.
std::string TemporaryFolder();

}  // namespace quillory::helpers
