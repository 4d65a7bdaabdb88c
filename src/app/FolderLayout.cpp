#include "app/FolderLayout.h"

#include "filelist/PathHelpers.h"
#include "platform/XdgBaseFolder.h"
#include "settings/FileContents.h"

#include <sys/stat.h>

#include <filesystem>

namespace quillory {

namespace {

namespace fs = std::filesystem;

bool IsInstalled(const std::string& programFolder)
{
    std::error_code error;
    return fs::is_regular_file(programFolder + kInstalledMarker, error);
}

// Makes the folder and its missing parents, each 0700.
void MakePrivateFolders(const fs::path& folder)
{
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error))
        return;
    MakePrivateFolders(folder.parent_path());
    mkdir(folder.c_str(), 0700);
}

bool IsFolder(const std::string& folder)
{
    std::error_code error;
    return fs::is_directory(folder, error);
}

}  // namespace

std::string SettingsFolder(const AppPaths& paths)
{
    return WithoutFinalSlashes(FolderOf(paths.settingsPath));
}

std::string WorkParentFolder(const AppPaths& paths)
{
    return fs::path(paths.workFolder).parent_path().parent_path().string();
}

AppPaths PathsForProgramFolder(const std::string& programFolder, const SystemInfo& system)
{
    if (!IsInstalled(WithFinalSeparator(programFolder)))
        return AppPaths::ForProgramFolder(programFolder);
    return AppPaths::ForUserFolders(
        programFolder, system.UserConfigFolder() + "/quillory", system.UserCacheFolder() + "/quillory");
}

UserFolders CreateUserFolders(const AppPaths& paths)
{
    for (const std::string& folder : {SettingsFolder(paths), WorkParentFolder(paths)}) {
        if (WithFinalSeparator(folder) != paths.programFolder)
            MakePrivateFolders(fs::path(folder).lexically_normal());
    }
    return {CanReplaceFileContents(paths.settingsPath), IsFolder(WorkParentFolder(paths))};
}

}  // namespace quillory
