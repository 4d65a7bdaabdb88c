#pragma once

#include "app/MainWindowState.h"
#include "match/FindPages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The match of each of `scans` with the pages of the DjVu book `book`, asked `cancelled` between its steps;
// nothing when cancelled. Throws std::runtime_error with the reason when the book cannot be read.
using PageMatcher = std::function<std::optional<std::vector<ScanMatch>>(const MainWindowState& state,
    const std::string& book, const std::vector<std::string>& scans, const SearchCancelled& cancelled)>;

// FindPages on the book's page sizes, in a work folder of its own (tmp/match.XXXXXX, removed at the end), on as
// many jobs as the Jobs setting gives.
std::optional<std::vector<ScanMatch>> MatchWithBook(const MainWindowState& state, const std::string& book,
    const std::vector<std::string>& scans, const SearchCancelled& cancelled);

// `OnFindPages`: IDC_BUTTON_FIND_PAGES. The rows to match are the current one when "Current file" is chosen,
// else every row. Without a DjVu book in Source, a message and nothing else. The matching runs in the progress
// dialog, with Cancel; each scan not found, ambiguous or unreadable is a warning there ("name: reason"). When
// the dialog has closed, each found scan's "#" cell takes its page and each other matched row is marked, its
// reason in its tooltip; the other cells and rows stay as they were. A cancelled or failed run changes
// nothing.
void OnFindPages(MainWindowState& state, const PageMatcher& matcher = MatchWithBook);

// A command that may fill the list (`fill`), then, with the option "Find the pages of scans without page
// numbers" on (CheckFindPages) and the list changed, Find pages of the rows whose names give no page, as
// OnFindPages does; without a DjVu book in Source, nothing more and no message.
void FillThenFindPages(
    MainWindowState& state, const std::function<void()>& fill, const PageMatcher& matcher = MatchWithBook);

}  // namespace quillory
