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

    // Who may read the file: its owner only (a copy of a user's scan in a shared temporary folder), or
    // whoever may read a new file of the folder (one that becomes the pic).
    enum class Readers { owner, asForANewFile };

    // Creates the file, open for writing; false with errno set when it cannot be made.
    bool Create(std::string pattern, Readers readers);
    // Writes all bytes; false with errno set on failure.
    bool Write(const void* data, std::size_t size);
    // Closes the file; false with errno set when its data could not be written.
    bool Close();
    // The file stays: it has been renamed or handed on.
    void Keep();

    const std::string& path() const { return m_path; }
    // The open file until Close; -1 after it.
    int fd() const { return m_fd; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_keep = false;
    int m_signalSlot = -1;
};

// A pattern for TempFile::Create of a file beside `path`: its name in printable ASCII (every other byte as '_')
// and ".XXXXXX", the name cut so that the whole stays within the folder's limit of a file name's length.
std::string PatternBeside(const std::string& path);

// The system's temporary folder ($TMPDIR when it names a folder), without a final '/'; "/tmp" otherwise.
std::string TemporaryFolder();

}  // namespace quillory::helpers
