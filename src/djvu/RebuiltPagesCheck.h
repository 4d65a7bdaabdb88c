#pragma once

#include "app/AppPaths.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillory {

// Checks that DjVuLibre can show every rebuilt page, with the program folder's djvupagecheck: up to `jobs`
// of them at once, each on its part of the pages in their order. True when every page shows. Otherwise
// the first page in order that does not (or that a check could not run for) has been shown with its
// reason, and the result is false.
bool CheckRebuiltPages(const AppPaths& paths, const KeptTexts& kept, UserPrompts& prompts,
    const std::vector<std::string>& pagePaths, std::size_t jobs);

}  // namespace quillory
