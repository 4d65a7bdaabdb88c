/*
 * Works out the paths the folder browser opens at, returns and creates folders under. The
 * functions work on path strings and keep no state; the caller carries the folder made last from
 * one call to the next. CreateNewFolder alone changes the disk and reports the outcome as data for
 * the dialog to act on.
 */
#include "window/FolderBrowserRules.h"

#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "platform/XdgBaseFolder.h"

#include <filesystem>

namespace quillory {

std::string BrowserOpeningFolder(const std::string& startFolder, const std::string& homeFolder)
{
    std::error_code error;
    // With the error code, a folder that can't be examined is passed over like a missing one.
    for (const std::string& folder : {startFolder, homeFolder})
        if (!folder.empty() && std::filesystem::is_directory(folder, error))
            return folder;
    return std::string(1, kPathSeparator);
}

std::string ChosenFolderPath(const std::string& selection)
{
    return WithoutFinalSlashes(selection);
}

std::string NewFolderPath(const std::string& selection, const std::string& name)
{
    return WithFinalSeparator(selection) + name;
}

std::string NewFolderParent(const std::string& selection, const std::string& lastMade)
{
    // Both sides lose their final slashes first, so "/s/a/" matches a last made "/s/a" and gives
    // "/s"; parent_path of "/s/a/" would be "/s/a" itself.
    const std::string selected = ChosenFolderPath(selection);
    if (lastMade.empty() || selected != ChosenFolderPath(lastMade))
        return selection;
    const std::string parent = std::filesystem::path(selected).parent_path().string();
    // A relative name such as "a" has no parent, so the selection stands.
    return parent.empty() ? selection : parent;
}

NewFolderOutcome CreateNewFolder(
    const std::string& selection, const std::optional<std::string>& name, const LanguageTable& language)
{
    if (!name)
        return {};
    const std::string path = NewFolderPath(selection, *name);
    std::error_code error;
    if (std::filesystem::create_directory(path, error))
        return {{}, ChosenFolderPath(path), false};
    if (!error)  // an existing folder is no error
        return {FilledText(language.AddedText(texts::STRING_FOLDER_EXISTS), {path}), ChosenFolderPath(path), false};
    std::string message = FilledText(language.AddedText(texts::STRING_FOLDER_NOT_MADE), {path});
    if (error == std::errc::filename_too_long)
        message += "\n" + language.LocalizedText(texts::STRING_PATH_TOO_LONG);
    return {message, {}, true};
}

}  // namespace quillory
