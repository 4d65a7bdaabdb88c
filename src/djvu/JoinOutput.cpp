#include "djvu/JoinOutput.h"

#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

namespace {

// Links followed at most, as the system does before it gives up on a loop.
constexpr int kMaxLinks = 40;

// The file the output path names: a symbolic link is followed to the file it points at (which need not
// exist yet), so that the link stays a link.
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

// The joined file takes the older file's permission bits and, when the system allows it, its owner and group.
void TakeOverModeAndOwner(const std::string& older, const std::string& joined)
{
    struct stat status { };
    if (stat(older.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // Giving a file away needs privileges; without them the joined file stays the user's own.
    [[maybe_unused]] int owned = chown(joined.c_str(), status.st_uid, status.st_gid);
    chmod(joined.c_str(), status.st_mode & 07777);
}

}  // namespace

std::string JoiningPath(const std::string& outputPath)
{
    fs::path output(outputPath);
    return (output.parent_path() / ("." + output.filename().string() + ".joining")).string();
}

bool JoinOutput(const AppPaths& paths, UserPrompts& prompts, const std::string& outputPath)
{
    std::string destination = JoinDestination(outputPath);
    std::string joining = JoiningPath(destination);
    ToolCommand join(paths.ToolPath("djvmcvt"));
    join.Add("-b").AddBlank().AddPath(paths.splitFolder + kIndexFileName).AddPath(joining);
    std::error_code error;
    if (!RunDjVuTool(join, outputPath, prompts)) {
        fs::remove(joining, error);
        return false;
    }
    TakeOverModeAndOwner(destination, joining);
    fs::rename(joining, destination, error);
    if (error) {
        prompts.ShowMessage("The output file \"" + outputPath + "\" cannot be written: " + error.message() + ".");
        fs::remove(joining, error);
        return false;
    }
    return true;
}

}  // namespace quillory
