#include "djvu/JoinOutput.h"

#include "i18n/FilledText.h"

#include "djvu/DjVuTool.h"
#include "djvu/OutputChecks.h"
#include "djvu/Thumbnails.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

namespace {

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

bool JoinOutput(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts, const JoinSource& source,
    const std::string& outputPath)
{
    std::string destination = JoinDestination(outputPath);
    std::string joining = JoiningPath(destination);
    ToolCommand join(paths.ToolPath("djvmcvt"));
    join.Add("-b").AddBlank().AddPath(source.indexPath).AddPath(joining);
    std::error_code error;
    bool joined = RunDjVuTool(join, outputPath, prompts);
    if (joined && source.thumbnailWidth)
        joined = RunDjVuTool(
            ThumbnailsMaking(paths.ToolPath("djvused"), joining, *source.thumbnailWidth), outputPath, prompts);
    if (!joined) {
        fs::remove(joining, error);
        return false;
    }
    TakeOverModeAndOwner(destination, joining);
    fs::rename(joining, destination, error);
    if (error) {
        prompts.ShowMessage(
            FilledText(language.AddedText(texts::STRING_OUTPUT_NOT_WRITTEN), {outputPath, error.message()}));
        fs::remove(joining, error);
        return false;
    }
    return true;
}

}  // namespace quillory
