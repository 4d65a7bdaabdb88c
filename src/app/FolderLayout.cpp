/*
 * Decides where a program folder's settings, work folders, help and languages lie, and makes the
 * user's folders. PathsForProgramFolder comes first, and the other functions work on the paths it
 * returns or on ones moved elsewhere later. The marker file both selects the installed layout and
 * may name the data folder.
 */
#include "app/FolderLayout.h"

#include "filelist/PathHelpers.h"
#include "platform/PrivateFolders.h"
#include "platform/XdgBaseFolder.h"
#include "settings/FileContents.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string_view>

namespace quillory {

namespace {

namespace fs = std::filesystem;

bool IsInstalled(const std::string& programFolder)
{
    std::error_code error;
    return fs::is_regular_file(programFolder + kInstalledMarker, error);
}

// The folder named by the marker's data line, absolute and ending in '/'; nothing without that line.
std::optional<std::string> DataFolder(const std::string& programFolder)
{
    std::istringstream lines(ReadFileContents(programFolder + kInstalledMarker).value_or(""));
    const std::string_view key = kDataFolderKey;
    for (std::string line; std::getline(lines, line);) {
        // The first matching line wins. For "/usr/lib/quillory/" and "data=../../share/quillory"
        // the result is "/usr/share/quillory/"; an absolute value replaces the program folder
        // altogether.
        if (line.starts_with(key))
            return WithFinalSeparator((fs::path(programFolder) / line.substr(key.size())).lexically_normal().string());
    }
    return std::nullopt;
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
    // The first parent_path drops only the final slash, the second the folder name: "/a/tmp/"
    // becomes "/a/tmp", then "/a".
    return fs::path(paths.workFolder).parent_path().parent_path().string();
}

AppPaths PathsForProgramFolder(const std::string& programFolder, const SystemInfo& system)
{
    if (!IsInstalled(WithFinalSeparator(programFolder)))
        return AppPaths::ForProgramFolder(programFolder);
    AppPaths paths = AppPaths::ForUserFolders(
        programFolder, system.UserConfigFolder() + "/quillory", system.UserCacheFolder() + "/quillory");
    if (std::optional<std::string> data = DataFolder(paths.programFolder)) {
        paths.helpFolder = *data + "help/";
        paths.languagesFolder = *data + "languages/";
    }
    return paths;
}

bool CanWriteWorkFolder(const AppPaths& paths)
{
    const std::string work = WithoutFinalSlashes(paths.workFolder);
    std::error_code error;
    // A dangling link counts as made, so access, which follows it, reports it unusable instead of
    // the parent being tested.
    const bool made = fs::exists(fs::symlink_status(work, error));
    return access((made ? work : WorkParentFolder(paths)).c_str(), W_OK | X_OK) == 0;
}

UserFolders CreateUserFolders(const AppPaths& paths)
{
    std::error_code ignored;
    for (const std::string& folder : {SettingsFolder(paths), WorkParentFolder(paths)}) {
        // The program folder itself is never made here.
        if (WithFinalSeparator(folder) != paths.programFolder)
            MakePrivateFolders(folder, ignored);  // a folder not made shows as not writable
    }
    return {CanReplaceFileContents(paths.settingsPath), IsFolder(WorkParentFolder(paths))};
}

}  // namespace quillory
