#include "app/FolderLayout.h"

#include "filelist/PathHelpers.h"

#include <filesystem>

namespace quillory {

namespace {

namespace fs = std::filesystem;

bool IsInstalled(const std::string& programFolder)
{
    std::error_code error;
    return fs::is_regular_file(programFolder + kInstalledMarker, error);
}

std::string ParentFolder(const std::string& folder)
{
    return fs::path(folder).parent_path().parent_path().string();
}

}  // namespace

AppPaths PathsForProgramFolder(const std::string& programFolder, const SystemInfo& system)
{
    if (!IsInstalled(WithFinalSeparator(programFolder)))
        return AppPaths::ForProgramFolder(programFolder);
    return AppPaths::ForUserFolders(
        programFolder, system.UserConfigFolder() + "/quillory", system.UserCacheFolder() + "/quillory");
}

void CreateUserFolders(const AppPaths& paths)
{
    std::error_code ignored;
    for (const std::string& folder : {FolderOf(paths.settingsPath), ParentFolder(paths.workFolder)}) {
        if (WithFinalSeparator(folder) != paths.programFolder)
            fs::create_directories(folder, ignored);
    }
}

}  // namespace quillory
