/*
 * Finds a name by which the DjVu tools can open a given file. A name that DjVuToolsOpen accepts is
 * used as it is; otherwise the file gets a second, ASCII name in the folder, by hard link or else
 * by copy. The destructor removes the names made, so the object must outlive the tool runs that
 * use them. An empty result means failure, with the reason in errno.
 */
#include "djvu/DjVuToolNames.h"

#include "djvu/ComponentNames.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

namespace {

constexpr int kMostNumbers = 9999;

// "NAME.N.EXT" of `name` with its bytes outside printable ASCII as '_' (a leading '-' too).
std::string AsciiName(const std::string& name, int number)
{
    // `name` must not be empty, for front() below; For() sees to that. Each byte is replaced by
    // itself, so a two-byte "é.djvu" with number 1 becomes "__.1.djvu".
    std::string plain = name;
    for (char& c : plain) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            c = '_';
    }
    if (plain.front() == '-')
        plain.front() = '_';
    std::size_t dot = plain.rfind('.');
    // A name with no dot, or only a leading one, has no extension: ".book" becomes ".book.1".
    if (dot == std::string::npos || dot == 0)
        dot = plain.size();
    return plain.substr(0, dot) + "." + std::to_string(number) + plain.substr(dot);
}

}  // namespace

bool DjVuToolsOpen(const std::string& name)
{
    // A leading '-' would read as an option. An unchanged EscapedName means valid UTF-8 without
    // control characters.
    return !name.empty() && name.front() != '-' && EscapedName(name) == name;
}

DjVuToolNames::DjVuToolNames(std::string folder)
    : m_folder(std::move(folder))
{
}

DjVuToolNames::~DjVuToolNames()
{
    // Removes only the added link or copy; the file keeps its own name and data.
    for (const std::string& made : m_made)
        unlink(made.c_str());
}

std::string DjVuToolNames::For(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    // Compares text, so the folder must end in '/'. A file in it is returned by bare name, which
    // the tool must resolve from that folder.
    const bool inFolder = path == m_folder + name;
    if (inFolder && DjVuToolsOpen(name))
        return name;
    if (!inFolder && DjVuToolsOpen(path))
        return path;
    if (name.empty()) {
        errno = EISDIR;
        return {};
    }
    for (int number = 1; number <= kMostNumbers; ++number) {
        const std::string made = AsciiName(name, number);
        const std::string madePath = m_folder + made;
        if (link(path.c_str(), madePath.c_str()) == 0) {
            m_made.push_back(madePath);
            return made;
        }
        if (errno == EEXIST)
            continue;
        // A copy would not help against these, so link's errno is left as the reason.
        if (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ENOSPC || errno == EROFS)
            return {};
        // No hard link here (another mount, a file system without them): a copy.
        std::error_code error;
        // Without an overwrite option an existing file is refused, and the next number is tried.
        if (fs::copy_file(path, madePath, fs::copy_options::none, error)) {
            m_made.push_back(madePath);
            return made;
        }
        if (error == std::errc::file_exists)
            continue;
        errno = error.value();
        return {};
    }
    errno = EEXIST;
    return {};
}

}  // namespace quillory
