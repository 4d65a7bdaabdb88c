#include "djvu/OutputChecks.h"

#include "i18n/FilledText.h"
#include <stdlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

namespace {

// Links followed at most, as the system does before it gives up on a loop.
constexpr int kMaxLinks = 40;

std::string FolderOfFile(const std::string& path)
{
    fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// Whether a new file can be made in the folder: one is made and removed. The permission bits alone do not
// tell it (a pseudo file system such as /proc, a read-only mount, a full inode table).
bool CanHoldANewFile(const std::string& folder)
{
    std::string probe = folder + "/.quillory-probe-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd == -1)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

// The refusal's text for a node that is never written over: a device, a FIFO, a socket, or a link.
std::optional<TextKey> NotAFileKey(mode_t mode)
{
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return texts::STRING_OUTPUT_IS_DEVICE;
    if (S_ISFIFO(mode))
        return texts::STRING_OUTPUT_IS_FIFO;
    if (S_ISSOCK(mode))
        return texts::STRING_OUTPUT_IS_SOCKET;
    if (S_ISLNK(mode))
        return texts::STRING_OUTPUT_LINK_LOOP;
    return std::nullopt;
}

// The same when the resolved output is there but is no regular file nor folder; a link still is a loop of links,
// or more than are followed.
std::optional<TextKey> NotAFileKey(const std::string& destination)
{
    struct stat status { };
    if (lstat(destination.c_str(), &status) != 0)
        return std::nullopt;
    return NotAFileKey(status.st_mode);
}

}  // namespace

std::string JoinDestination(const std::string& outputPath)
{
    fs::path destination = outputPath;
    std::error_code error;
    for (int links = 0; links < kMaxLinks && fs::is_symlink(destination, error); ++links) {
        fs::path target = fs::read_symlink(destination, error);
        if (error)
            break;
        destination = target.is_absolute() ? target : destination.parent_path() / target;
    }
    return destination.string();
}

std::optional<std::string> OutputRefusal(
    const std::string& outputPath, const std::vector<std::string>& targetFiles, const LanguageTable& language)
{
    auto refusal = [&language](const TextKey& key, const std::string& path) {
        return FilledText(language.AddedText(key), {path});
    };
    std::error_code error;
    std::string destination = JoinDestination(outputPath);
    if (std::optional<TextKey> notAFile = NotAFileKey(destination))
        return FilledText(language.AddedText(*notAFile), {outputPath, destination});
    if (fs::is_directory(destination, error))
        return refusal(texts::STRING_OUTPUT_IS_FOLDER, outputPath);
    std::string folder = FolderOfFile(destination);
    if (!fs::is_directory(folder, error))
        return refusal(texts::STRING_OUTPUT_FOLDER_MISSING, folder);
    if (access(folder.c_str(), W_OK | X_OK) != 0 || !CanHoldANewFile(folder))
        return refusal(texts::STRING_OUTPUT_FOLDER_READ_ONLY, folder);
    for (const std::string& file : targetFiles) {
        if (fs::exists(destination, error) && fs::equivalent(destination, file, error))
            return refusal(texts::STRING_OUTPUT_IS_TARGET, outputPath);
    }
    return std::nullopt;
}

std::optional<std::string> ReplacedNodeRefusal(int folderFd, const std::string& name, const std::string& outputPath,
    const std::string& destination, const LanguageTable& language)
{
    struct stat status { };
    if (fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    std::optional<TextKey> key;
    if (!S_ISLNK(status.st_mode))
        key = NotAFileKey(status.st_mode);
    else if (fstatat(folderFd, name.c_str(), &status, 0) == 0)
        key = S_ISLNK(status.st_mode) ? std::nullopt : NotAFileKey(status.st_mode);
    else if (errno == ELOOP)
        key = texts::STRING_OUTPUT_LINK_LOOP;
    if (!key)
        return std::nullopt;
    return FilledText(language.AddedText(*key), {outputPath, destination});
}

}  // namespace quillory
