#pragma once

#include "app/AppPaths.h"
#include "convert/PicMasks.h"
#include "i18n/LanguageTable.h"
#include "match/ScanMatch.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The pages of a book that colour scans show, asked of every page.
struct PageSearch {
    MaskBook book;
    std::vector<std::string> scans;  // image files
    std::string folder;  // an empty folder for the masks, ending in '/'
    std::size_t jobs = 1;  // threads and helper processes at once
};

// True when the search is to end without a result: asked between its steps.
using SearchCancelled = std::function<bool()>;

// One match per scan: the scan's strokes compared on a small grid with every page's mask (drawn once for the
// whole book by djvupagemask at a coarse factor, on up to `jobs` threads), then the few best pages measured by
// the alignment's own confidence on their masks at full size. Nothing when cancelled.
std::optional<std::vector<ScanMatch>> FindPages(
    const AppPaths& paths, const LanguageTable& language, const PageSearch& search, const SearchCancelled& cancelled);

}  // namespace quillory
