/*
 * Empties and removes a work folder, and words the message for when that fails.
 */
#include "app/ClearFolder.h"

#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "platform/XdgBaseFolder.h"

#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

bool ClearFolder(const std::string& folder)
{
    const fs::path path = WithFinalSeparator(folder);
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        // An entry skipped here stays in the folder, so the final removal fails and the result is
        // false.
        if (it->is_directory(error) || it->path().filename().string().starts_with('.'))
            continue;
        if (!fs::remove(it->path(), error))
            return false;
    }
    // For a folder that does not exist the loop is not entered, and fs::remove returns false
    // without an error.
    return fs::remove(path, error) && !error;
}

std::string NotEmptiedMessage(const LanguageTable& language, const std::string& folder)
{
    return FilledText(language.AddedText(texts::STRING_FOLDER_NOT_EMPTIED), {WithoutFinalSlashes(folder)});
}

}  // namespace quillory
