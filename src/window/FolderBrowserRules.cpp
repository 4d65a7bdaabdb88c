#include "window/FolderBrowserRules.h"

#include "filelist/PathHelpers.h"

#include <filesystem>

namespace quillory {

std::string BrowserOpeningFolder(const std::string& startFolder)
{
    return startFolder.empty() ? std::string(1, kPathSeparator) : startFolder;
}

std::string ChosenFolderPath(const std::string& selection)
{
    std::size_t end = selection.find_last_not_of(kPathSeparator);
    if (end == std::string::npos)
        return selection.empty() ? selection : std::string(1, kPathSeparator);
    return selection.substr(0, end + 1);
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
