#pragma once

#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// A pic on its way into a page of the target.
struct PicForPage {
    std::string picPath;
    int pageNumber = 0;
};

// Checks the pics that the pics folder's manifest names as masked against the masks of their pages in the
// target, with up to `jobs` djvupagemask processes at once (their answer files in `answerFolder`). The message
// for the first pic in list order whose page's mask is not the one it was encoded with (another book, another
// page, a book changed since), or that has none; nothing when every masked pic fits.
std::optional<std::string> StaleMaskedPic(const AppPaths& paths, const LanguageTable& language,
    const std::string& targetPath, const std::vector<PicForPage>& pics, const std::string& answerFolder,
    std::size_t jobs);

}  // namespace quillory
