#pragma once

#include "align/Image.h"
#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillory {

// The masks of the pages `pageNumbers` of the DjVu document drawn by up to `jobs` djvupagemask processes at
// `factorOf(page)` into `folder`, each given to `take(index, mask)` on the thread of its part of the pages as soon as
// that part is drawn, and removed then; a page without a mask, or one that cannot be read, is not given.
void DrawPageMasks(const AppPaths& paths, const LanguageTable& language, const std::string& bookPath, std::size_t jobs,
    const std::vector<int>& pageNumbers, const std::function<int(int)>& factorOf, const std::string& folder,
    const std::function<void(std::size_t, const align::Image&)>& take);

}  // namespace quillory
