/*
 * Creates a missing folder chain parents first, recursing up to the nearest existing ancestor,
 * then checks that the path really is a folder.
 */
#include "platform/PrivateFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace quillory {

namespace {

namespace fs = std::filesystem;

void MakeFolders(const fs::path& folder, std::error_code& error)
{
    if (folder.empty() || fs::is_directory(folder, error))
        return;
    MakeFolders(folder.parent_path(), error);
    // EEXIST also arises when another process made the folder meanwhile, or for a plain file,
    // which the caller's last check reports.
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST)
        error.clear();
    else
        error.assign(errno, std::generic_category());
}

}  // namespace

void MakePrivateFolders(const std::string& folder, std::error_code& error)
{
    error.clear();
    const fs::path path = fs::path(folder).lexically_normal();
    // A final slash leaves no filename: "a/b/" becomes "a/b".
    MakeFolders(path.has_filename() ? path : path.parent_path(), error);
    if (!error && !fs::is_directory(path, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
}

}  // namespace quillory
