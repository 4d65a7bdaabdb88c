/*
 * Prepares the program's start: it finds the program folder, checks that its parts are there, and
 * fills settings.ini. The steps build on one another. The paths come first, the checks stop the
 * start before anything is written, and the user's folders are made before the settings that go
 * into them.
 */
#include "app/PrepareEnvironment.h"

#include "app/FirstStartLanguage.h"
#include "app/FolderLayout.h"
#include "filelist/PathHelpers.h"
#include "settings/SettingsStore.h"

#include <array>
#include <filesystem>
#include <utility>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// Written when the stored value is empty or missing.
constexpr std::array<std::pair<const char*, const char*>, 10> kDefaults = {{
    {"CheckOpenConverted", "1"},
    {"EditOutSuffix", "out"},
    {"CheckOpenInserted", "1"},
    {"CheckOutputDesktop", "1"},
    {"m_addon2", "3"},
    {"EditFileAddon2", "b"},
    {"Language", kBuiltinLanguage},
    {"SliderBg", "0"},
    {"CheckRecognizeSTFilenames", "1"},
    {"CheckMaskWithPages", "1"},
}};

bool IsFolder(const std::string& path)
{
    // The error code keeps the call from throwing; a path that cannot be examined counts as not
    // there.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::string FileMissing(const std::string& path)
{
    return "File \"" + FileNameOf(path) + "\" not found.";
}

// The message of the first check that fails; empty when all pass.
std::string FailedCheck(const AppPaths& paths)
{
    // The order decides which message is shown when several parts are missing, since the first
    // failure returns.
    if (!IsFolder(paths.programFolder + "help"))
        return "The \"help\" folder is not found.";
    if (!Exists(paths.encoderPath))
        return FileMissing(paths.encoderPath);
    if (!Exists(paths.djvmPath))
        return FileMissing(paths.djvmPath);
    if (!IsFolder(paths.languagesFolder))
        return "Folder \"languages\" is not found.";
    return {};
}

}  // namespace

std::string ProgramFolderOf(const std::string& modulePath)
{
    auto separator = modulePath.rfind(kPathSeparator);
    // A module path without a separator stands for the current folder. "/opt/q/quillory" gives
    // "/opt/q/".
    std::string folder = separator == std::string::npos ? std::string(".") : modulePath.substr(0, separator + 1);
    // Tools may run in a working folder of their own: every path of the program folder must be absolute.
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error).lexically_normal();
    // When no absolute path can be formed, the folder is used as it was found.
    return WithFinalSeparator(error ? folder : absolute.string());
}

std::optional<AppPaths> PrepareEnvironment(const SystemInfo& system, UserPrompts& prompts, CurrentSection current)
{
    AppPaths paths = PathsForProgramFolder(ProgramFolderOf(system.ModulePath()), system);
    if (std::string failure = FailedCheck(paths); !failure.empty()) {
        prompts.ShowMessage(failure);
        return std::nullopt;
    }
    CreateUserFolders(paths);

    SettingsStore settings(paths.settingsPath);
    // The language is chosen before the defaults are filled in below. The other way round,
    // Language would already hold the built-in one. A settings.ini that exists skips this, even
    // when its Language is empty.
    if (!Exists(paths.settingsPath)) {
        settings.WriteEmptySection(kSectionGeneral);
        settings.WriteString(
            kSectionGeneral, "Language", FirstStartLanguage(paths.languagesFolder, system.UserDefaultLanguageId()));
    }
    // Touches section Current only, so the settings in section General survive either way.
    if (current == CurrentSection::Delete)
        settings.DeleteSection(kSectionCurrent);
    for (const auto& [key, value] : kDefaults) {
        // A stored "0" is not empty and stays, so an option switched off is not switched on again
        // at the next start. A value the user has emptied gets its default back.
        if (settings.ReadString(kSectionGeneral, key).empty())
            settings.WriteString(kSectionGeneral, key, value);
    }
    return paths;
}

}  // namespace quillory
