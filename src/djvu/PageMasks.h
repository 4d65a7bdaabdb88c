#pragma once

#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillory {

// One page's mask asked of the program folder's djvupagemask: on the grid of the background reduced by `factor`
// (1 to 12), written to `pbmPath` unless it is empty (then only its hash is asked).
struct MaskOrder {
    int pageNumber = 0;
    int factor = 0;
    std::string pbmPath;
};

// What came of an order. `hash` is that of the page's mask on the order's grid.
struct MaskAnswer {
    enum class Kind { Mask, NoMask, Failed };
    Kind kind = Kind::Failed;
    std::string hash;  // Mask
    std::string reason;  // Failed: why the page's mask could not be read
};

// Renders the masks of pages of the DjVu document with up to `jobs` djvupagemask processes at once, each on its
// part of the orders in their order (parts as equal as that many processes give); `answerFolder` holds each
// process's answer file. One answer per order.
// A process that fails gives each of its orders without an answer the failure's message in `language`.
std::vector<MaskAnswer> RenderPageMasks(const AppPaths& paths, const LanguageTable& language,
    const std::string& documentPath, const std::vector<MaskOrder>& orders, const std::string& answerFolder,
    std::size_t jobs);

// The answers of the orders from `begin` on, one part's, given on that part's thread as soon as its process ends.
using PartAnswered = std::function<void(std::size_t begin, const std::vector<MaskAnswer>& answers)>;
// As above, but in parts of `pagesAProcess` orders in their order, a process started as one ends (so the first
// answers come early however many orders there are), each part's answers given to `answered` as they come;
// returns when all parts have ended.
void RenderPageMasks(const AppPaths& paths, const LanguageTable& language, const std::string& documentPath,
    const std::vector<MaskOrder>& orders, const std::string& answerFolder, std::size_t jobs, std::size_t pagesAProcess,
    const PartAnswered& answered);

}  // namespace quillory
