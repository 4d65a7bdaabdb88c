/*
 * Asks statvfs for the free space behind one path, or behind a command's paths to word a remark,
 * climbing first to an existing ancestor because statvfs fails on a path not made yet.
 */
#include "tools/FullDisk.h"

#include "i18n/FilledText.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <set>

namespace quillory {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFullBelow = std::uint64_t(1) << 20;

// The path itself when it exists, else its nearest existing parent.
fs::path ExistingPart(fs::path path)
{
    std::error_code error;
    path = fs::absolute(path, error).lexically_normal();
    // With only /data existing, /data/a/b climbs to /data/a, then /data; the root has no relative
    // part, which ends the loop.
    while (!fs::exists(path, error) && path.has_relative_path())
        path = path.parent_path();
    return path;
}

}  // namespace

std::optional<std::uint64_t> FreeBytesAt(const std::string& path)
{
    struct statvfs info { };
    if (statvfs(ExistingPart(path).c_str(), &info) != 0)
        return std::nullopt;
    return std::uint64_t(info.f_bavail) * std::uint64_t(info.f_frsize);
}

std::string FullDiskRemark(const KeptTexts& kept, const ToolCommand& command, const std::string& workingDirectory)
{
    std::vector<std::string> paths = command.Paths();
    if (!workingDirectory.empty())
        paths.push_back(workingDirectory);
    std::set<unsigned long> seen;  // file systems, by id
    std::string remark;
    for (const std::string& path : paths) {
        const fs::path existing = ExistingPart(path);
        struct statvfs info { };
        // A failed query is skipped before its id is read; a repeated id is skipped too, so the
        // first path on a file system supplies the folder named.
        if (statvfs(existing.c_str(), &info) != 0 || !seen.insert(info.f_fsid).second)
            continue;
        const std::uint64_t free = std::uint64_t(info.f_bavail) * std::uint64_t(info.f_frsize);
        std::error_code error;
        const fs::path folder = fs::is_directory(existing, error) ? existing : existing.parent_path();
        // Exactly 1 MiB free gives no remark; one byte less is shown as 1023, since the division
        // rounds down.
        if (free < kFullBelow)
            remark
                += "\n" + FilledText(kept.Get(texts::STRING_DISK_FULL), {folder.string(), std::to_string(free / 1024)});
    }
    return remark;
}

}  // namespace quillory
