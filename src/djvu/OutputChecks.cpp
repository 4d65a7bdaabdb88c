#include "djvu/OutputChecks.h"

#include <stdlib.h>
#include <unistd.h>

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

std::optional<std::string> OutputRefusal(const std::string& outputPath, const std::vector<std::string>& targetFiles)
{
    std::error_code error;
    std::string destination = JoinDestination(outputPath);
    if (fs::is_directory(destination, error))
        return "The output file \"" + outputPath + "\" is a folder; choose a file name for the output.";
    std::string folder = FolderOfFile(destination);
    if (!fs::is_directory(folder, error))
        return "The folder \"" + folder + "\" of the output file does not exist.";
    if (access(folder.c_str(), W_OK | X_OK) != 0 || !CanHoldANewFile(folder))
        return "The folder \"" + folder + "\" of the output file cannot be written.";
    for (const std::string& file : targetFiles) {
        if (fs::exists(destination, error) && fs::equivalent(destination, file, error))
            return "The output file \"" + outputPath
                + "\" is the target or one of its files; the target is never replaced. Choose another output file.";
    }
    return std::nullopt;
}

}  // namespace quillory
