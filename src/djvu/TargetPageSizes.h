#pragma once

#include "djvu/IffWalker.h"
#include "i18n/LanguageTable.h"

#include <string>
#include <vector>

namespace quillory {

// The sizes of a target's pages in page order, as ReadPageSizes gives them: one walk of a bundled or
// single-page document; for an indirect one (an index whose pages are files beside it, which holds no page of
// its own) the walk of each page file its directory lists. Its messages are in the language in use.
WalkResult<std::vector<PageSize>> ReadTargetPageSizes(const std::string& targetPath, const LanguageTable& language);

}  // namespace quillory
