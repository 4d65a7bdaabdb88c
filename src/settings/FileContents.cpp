/*
 * Reads and replaces whole files, on disk or in a table of contents held in memory. Reading,
 * replacing and asking whether a file can be replaced first look the path up in that process-wide
 * table by its exact spelling, and turn to the disk only when it is not there. On disk, a
 * replacement goes to the file behind a symbolic link, passes the permission check it shares with
 * CanReplaceFileContents, and is written to a temporary file that a rename puts in place.
 */
#include "settings/FileContents.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

namespace {

// No write permission for anyone, or none for us.
bool IsReadOnly(const std::string& path, const struct stat& info)
{
    // The mode bits are tested too, because access() lets the superuser write even to a file of
    // mode 0444.
    return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

// The file a symbolic link points to; the path itself otherwise.
std::string ResolvedPath(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    auto target = std::filesystem::canonical(path, error);
    // A link whose target is missing makes canonical() fail, and the link's own path comes back.
    return error ? path : target.string();
}

std::string FolderPart(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A file directly under the root, such as "/a", gives "/" and not an empty name; "a/b" gives
    // "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name beside the file that no other writer uses.
std::string TemporaryPathBeside(const std::string& path)
{
    static std::atomic<unsigned> counter {0};
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The process id keeps processes apart and the counter keeps the calls of one process apart:
    // the first call for "/x/a.ini" in process 41 gives "/x/.a.ini.tmp-41-0".
    return folder + "." + name + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write() may take fewer bytes than it is offered, so the loop drops what was taken and
        // offers the rest.
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The files held in memory, by path.
class HeldFiles {
public:
    void Hold(const std::string& path, std::string contents)
    {
        std::lock_guard lock(m_mutex);
        // A path held a second time keeps its present contents, so replacements made since the
        // first call are not lost.
        m_files.try_emplace(path, std::move(contents));
    }
    std::optional<std::string> Read(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        const auto held = m_files.find(path);
        // The contents are copied while the lock is held, so no caller keeps a reference into the
        // map.
        return held == m_files.end() ? std::nullopt : std::optional<std::string>(held->second);
    }
    bool Replace(const std::string& path, std::string_view contents)
    {
        std::lock_guard lock(m_mutex);
        const auto held = m_files.find(path);
        if (held == m_files.end())
            return false;
        held->second = contents;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
};

HeldFiles& Held()
{
    static HeldFiles files;
    return files;
}

// The file's stat when ReplaceFileContents may replace it (none when it does not exist yet); false when not.
bool MayReplace(const std::string& target, struct stat& info, bool& exists)
{
    exists = stat(target.c_str(), &info) == 0;
    // Only ENOENT means that the file may be created; another stat failure tells nothing about the
    // file, so it counts as a refusal.
    if (!exists && errno != ENOENT)
        return false;
    if (exists && (!S_ISREG(info.st_mode) || IsReadOnly(target, info)))
        return false;
    std::string folder = FolderPart(target);
    struct stat folderInfo { };
    // The folder must be writable even for an existing file, because the temporary file is created
    // and renamed in it.
    return stat(folder.c_str(), &folderInfo) == 0 && !IsReadOnly(folder, folderInfo);
}

}  // namespace

void HoldFileInMemory(const std::string& path)
{
    // The argument is read before Hold takes the mutex; ReadFileContents locks the same mutex,
    // which is not recursive.
    Held().Hold(path, ReadFileContents(path).value_or(std::string {}));
}

bool CanReplaceFileContents(const std::string& path)
{
    if (Held().Read(path))
        return true;
    struct stat info { };
    bool exists = false;
    return MayReplace(ResolvedPath(path), info, exists);
}

std::optional<std::string> ReadFileContents(const std::string& path)
{
    if (std::optional<std::string> held = Held().Read(path))
        return held;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional<std::string>(std::string {}) : std::nullopt;
    std::string contents;
    char buffer[8192];
    ssize_t count = 0;
    // At the end of the file count is 0, after a read error it is negative; the return below tells
    // the two apart, so a partly read file is never passed off as whole.
    while ((count = read(fd, buffer, sizeof buffer)) != 0) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
    return count == 0 ? std::optional<std::string>(std::move(contents)) : std::nullopt;
}

bool ReplaceFileContents(const std::string& path, std::string_view contents)
{
    if (Held().Replace(path, contents))
        return true;
    std::string target = ResolvedPath(path);
    struct stat info { };
    bool exists = false;
    if (!MayReplace(target, info, exists))
        return false;

    std::string temporary = TemporaryPathBeside(target);
    // O_EXCL makes the open fail if the name already exists. Mode 0666, less the umask, stays in
    // force only for a new file; an existing one passes on its own mode below.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool written = true;
    if (exists) {
        written = fchmod(fd, info.st_mode & 07777) == 0;
        if (geteuid() == 0)
            (void)!fchown(fd, info.st_uid, info.st_gid);  // the superuser keeps the file its owner's
    }
    // The bytes are synced before the rename, so that after a crash the file's name does not lead
    // to contents that never reached the disk.
    written = written && WriteAll(fd, contents) && fsync(fd) == 0;
    // close() stands first so that it also runs when writing has failed.
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace quillory
