#include "app/FolderLayout.h"

#include "filelist/PathHelpers.h"
#include "settings/FileContents.h"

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
        if (line.starts_with(key))
            return WithFinalSeparator((fs::path(programFolder) / line.substr(key.size())).lexically_normal().string());
    }
    return std::nullopt;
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
    AppPaths paths = AppPaths::ForUserFolders(
        programFolder, system.UserConfigFolder() + "/quillory", system.UserCacheFolder() + "/quillory");
    if (std::optional<std::string> data = DataFolder(paths.programFolder)) {
        paths.helpFolder = *data + "help/";
        paths.languagesFolder = *data + "languages/";
    }
    return paths;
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
