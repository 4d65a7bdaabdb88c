/*
 * Prepares the start: finds the program folder, checks its contents, settles the paths, makes the
 * user's folders and fills settings.ini. The order matters, since the paths must be final before
 * the settings are opened, and the settings filled before a message is shown in the user's
 * language. Failed checks end the start with a message and no paths; an unwritable settings file
 * or a moved work folder only brings a fallback.
 */
#include "app/PrepareEnvironment.h"

#include "app/FirstStartLanguage.h"
#include "app/FolderLayout.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "i18n/LanguageFiles.h"
#include "settings/FileContents.h"
#include "settings/SettingsStore.h"

#include <array>
#include <filesystem>
#include <utility>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// Written when the stored value is empty or missing.
constexpr std::array<std::pair<const char*, const char*>, 11> kDefaults = {{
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
    {"CheckAskReplace", "1"},
}};

bool IsFolder(const std::string& path)
{
    // The error code keeps a failed look from throwing; the folder then counts as absent.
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
    if (!IsFolder(paths.helpFolder))
        return "The \"help\" folder is not found.";
    if (!Exists(paths.encoderPath))
        return FileMissing(paths.encoderPath);
    if (!Exists(paths.djvmPath))
        return FileMissing(paths.djvmPath);
    if (!IsFolder(paths.languagesFolder))
        return "Folder \"languages\" is not found.";
    return {};
}

// Judged by the settings folder alone, so it stays true after PrepareEnvironment has moved only
// the work folders to the cache.
bool IsPortable(const AppPaths& paths)
{
    return WithFinalSeparator(SettingsFolder(paths)) == paths.programFolder;
}

}  // namespace

LanguageTable LanguageOfSettings(const AppPaths& paths)
{
    LanguageTable language;
    const std::string name = ReadString(paths.settingsPath, kSectionGeneral, "Language");
    // With languageFilePath left unset, the table keeps its built-in texts.
    if (!name.empty() && name != kBuiltinLanguage)
        language.languageFilePath = FindLanguageFile(paths.languagesFolder, name);
    return language;
}

std::string ProgramFolderOf(const std::string& modulePath)
{
    auto separator = modulePath.rfind(kPathSeparator);
    // A path without a separator means the current folder. "/opt/q/bin/../prog" is cut to
    // "/opt/q/bin/../" and then normalised to "/opt/q/".
    std::string folder = separator == std::string::npos ? std::string(".") : modulePath.substr(0, separator + 1);
    // Tools may run in a working folder of their own: every path of the program folder must be absolute.
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error).lexically_normal();
    // When the absolute path cannot be had, the folder is used as cut.
    return WithFinalSeparator(error ? folder : absolute.string());
}

std::optional<AppPaths> PrepareEnvironment(const SystemInfo& system, UserPrompts& prompts, CurrentSection current)
{
    AppPaths paths = PathsForProgramFolder(ProgramFolderOf(system.ModulePath()), system);
    if (std::string failure = FailedCheck(paths); !failure.empty()) {
        prompts.ShowMessage(failure);
        return std::nullopt;
    }
    // A portable folder that cannot hold the work folders keeps its settings and works in the user's cache.
    std::string unwritableWorkParent;
    if (IsPortable(paths) && !CanWriteWorkFolder(paths)) {
        unwritableWorkParent = WorkParentFolder(paths);
        // The settings folder is passed on unchanged, so only the work folders move.
        paths = AppPaths::ForUserFolders(
            paths.programFolder, SettingsFolder(paths), system.UserCacheFolder() + "/quillory");
    }
    const UserFolders folders = CreateUserFolders(paths);
    // Ends the start only when both folders are unusable outside the program folder; with one of
    // them usable, it goes on.
    if (!folders.settingsWritable && !folders.workParentMade && !IsPortable(paths)) {
        prompts.ShowMessage(FilledText(LanguageTable().AddedText(texts::STRING_NO_USER_FOLDERS),
            {SettingsFolder(paths), WorkParentFolder(paths)}));
        return std::nullopt;
    }
    // This must come before the first write below, so that the writes go to the copy in memory.
    if (!folders.settingsWritable)  // the settings made below hold until the program ends
        HoldFileInMemory(paths.settingsPath);

    SettingsStore settings(paths.settingsPath);
    // The language is chosen before the defaults are filled in; otherwise the loop below would
    // find Language empty and store "english".
    if (!Exists(paths.settingsPath)) {
        settings.WriteEmptySection(kSectionGeneral);
        settings.WriteString(
            kSectionGeneral, "Language", FirstStartLanguage(paths.languagesFolder, system.UserDefaultLanguageId()));
    }
    if (current == CurrentSection::Delete)
        settings.DeleteSection(kSectionCurrent);
    for (const auto& [key, value] : kDefaults) {
        // An empty value counts as missing: an emptied EditOutSuffix is "out" again after the next
        // start.
        if (settings.ReadString(kSectionGeneral, key).empty())
            settings.WriteString(kSectionGeneral, key, value);
    }
    if (!folders.settingsWritable && !IsPortable(paths))
        prompts.ShowMessage(
            FilledText(LanguageOfSettings(paths).AddedText(texts::STRING_SETTINGS_NOT_KEPT), {SettingsFolder(paths)}));
    // Shown last because LanguageOfSettings reads the Language value that the steps above may just
    // have written.
    if (!unwritableWorkParent.empty())
        prompts.ShowMessage(FilledText(LanguageOfSettings(paths).AddedText(texts::STRING_WORK_FOLDERS_MOVED),
            {unwritableWorkParent, WorkParentFolder(paths)}));
    return paths;
}

}  // namespace quillory
