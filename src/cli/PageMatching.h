#pragma once

#include "cli/CliWindow.h"
#include "cli/GivenPages.h"
#include "match/ScanMatch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillory::cli {

// Each of the files matched with every page of the DjVu document `book` (FindPages), in a work folder of its
// own under the program's; Ctrl-C stops it between its steps (a second one ends the program). Nothing after a
// message on stderr when the book cannot be read (`status` kExitFailed) or Ctrl-C stopped it (kExitStopped).
std::optional<std::vector<ScanMatch>> MatchFiles(const CliWindow& window, const std::string& book,
    const std::vector<std::string>& files, std::size_t jobs, int& status);

// --find-pages: the window's inputs matched with the book's pages, and each found one's page typed into its "#"
// cell. A scan not found, ambiguous or unreadable is left out of the list with its reason on stderr. The
// numbers of the inputs' names are then checks: when at least half of the found scans that have one agree,
// those numbers are pages and a scan whose page differs is left out, with both pages; else they number the
// scans, not pages, and one note says so. Returns kExitDone, the status of MatchFiles' failure, or kExitStopped
// when every input was left out; `refused` tells whether any was. The `given` inputs (FILE=PAGE) are not
// matched: they keep their rows, for their pages to be set as given.
int TypeFoundPages(
    CliWindow& window, const std::string& book, const std::vector<GivenPage>& given, std::size_t jobs, bool& refused);

}  // namespace quillory::cli
