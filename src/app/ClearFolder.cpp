/*
 * Empties a work folder of files whose names the program itself gives, judging each entry by type
 * and name, and tells the caller whether that worked. A missing folder counts as failure.
 */
#include "app/ClearFolder.h"

#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "platform/XdgBaseFolder.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

bool IsOwnWorkFileName(const std::string& name)
{
    static constexpr std::array<std::string_view, 3> kManifests = {"pages.txt", "masks.txt", "aligned.txt"};
    if (name.starts_with('.'))
        return false;
    return name.ends_with(".djvu") || name.ends_with(".pbm") || std::ranges::find(kManifests, name) != kManifests.end();
}

bool ClearFolder(const std::string& folder)
{
    // Without its final slash the path names a link itself, so the link test below sees it.
    const fs::path path = WithoutFinalSlashes(folder);
    std::error_code error;
    if (!fs::is_directory(path, error))
        return false;
    // The folder's own link is followed (where the user put it); the links among its entries are not.
    for (fs::directory_iterator it(WithFinalSeparator(folder), error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // A link to a regular file is not regular here, as symlink_status does not follow it. A
        // failed status skips the entry without ending the loop.
        if (!fs::is_regular_file(it->symlink_status(statusError)) || !IsOwnWorkFileName(it->path().filename().string()))
            continue;
        if (!fs::remove(it->path(), error))
            return false;
    }
    if (error)
        return false;
    // Removing a non-empty folder fails harmlessly, and the result stays true.
    if (!fs::is_symlink(path, error))
        fs::remove(path, error);  // only when nothing else is left in it
    return true;
}

std::string NotEmptiedMessage(const LanguageTable& language, const std::string& folder)
{
    return FilledText(language.AddedText(texts::STRING_FOLDER_NOT_EMPTIED), {WithoutFinalSlashes(folder)});
}

}  // namespace quillory
