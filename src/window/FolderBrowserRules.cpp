/*
 * Turns a selection and a typed name in the folder browser into paths, and creates the new folder
 * on disk. Nothing is remembered between calls.
 */
#include "window/FolderBrowserRules.h"

#include "filelist/PathHelpers.h"
#include "platform/XdgBaseFolder.h"

#include <filesystem>

namespace quillory {

std::string BrowserOpeningFolder(const std::string& startFolder)
{
    return startFolder.empty() ? std::string(1, kPathSeparator) : startFolder;
}

std::string ChosenFolderPath(const std::string& selection)
{
    return WithoutFinalSlashes(selection);
}

std::string NewFolderPath(const std::string& selection, const std::string& name)
{
    return WithFinalSeparator(selection) + name;
}

NewFolderOutcome CreateNewFolder(
    const std::string& selection, const std::optional<std::string>& name, const LanguageTable& language)
{
    if (!name)
        return {};
    const std::string path = NewFolderPath(selection, *name);
    std::error_code error;
    // True only when the folder was made now. One level is created, so a missing parent fails and
    // ends in the last branch; an empty name gives the selected folder itself, reported as
    // existent.
    if (std::filesystem::create_directory(path, error))
        return {{}, ChosenFolderPath(path), false};
    if (!error)  // an existing folder is no error
        return {"The folder is existent: " + path, ChosenFolderPath(path), false};
    std::string message = "Can't create folder " + path;
    if (error == std::errc::filename_too_long)
        message += "\n" + language.LocalizedText(texts::STRING_PATH_TOO_LONG);
    return {message, {}, true};
}

}  // namespace quillory
