/*
 * Matches scans with the pages of a book and, for --find-pages, turns the result into the window's
 * list. MatchFiles does the search and reports through an optional result plus a status;
 * TypeFoundPages calls it for the inputs without a given page, weighs the results against the
 * numbers in the names, and then replaces the list and types the pages. The window's files and
 * rows change only at the very end, so a failed or interrupted search leaves them as they were.
 */
#include "cli/PageMatching.h"

#include "cli/CliCommand.h"
#include "cli/ConsoleWriter.h"
#include "cli/InterruptWatch.h"
#include "djvu/TargetPageSizes.h"
#include "filelist/ListRows.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"
#include "match/FindPages.h"
#include "match/MatchFolder.h"
#include "match/MatchRefusal.h"

#include <algorithm>
#include <atomic>

namespace quillory::cli {

std::optional<std::vector<ScanMatch>> MatchFiles(const CliWindow& window, const std::string& book,
    const std::vector<std::string>& files, std::size_t jobs, int& status)
{
    // Set first, so that the early returns below report a failure without setting it each time; a
    // stop and a success overwrite it.
    status = kExitFailed;
    if (!IsDjVuFileName(book)) {
        StderrConsole().WriteLine("quillory-cli: \"" + book + "\" is not a DjVu document");
        return std::nullopt;
    }
    WalkResult<std::vector<PageSize>> pages = ReadTargetPageSizes(book, window.state.language);
    if (!pages.ok()) {
        StderrConsole().WriteLine("quillory-cli: " + pages.error);
        return std::nullopt;
    }
    const MatchFolder folder(window.state.paths.workFolder);
    if (folder.path().empty()) {
        StderrConsole().WriteLine("quillory-cli: no work folder can be made in " + window.state.paths.workFolder);
        return std::nullopt;
    }
    // Atomic because the watch sets it on its own thread while the search polls it.
    std::atomic<bool> interrupted = false;
    std::optional<std::vector<ScanMatch>> matches;
    {
        // The inner block ends the watch with the search: its destructor restores the former
        // SIGINT action and joins its thread. No quit action is given, so a second Ctrl-C ends the
        // program by the signal's default.
        const InterruptWatch watch([&] { interrupted = true; });
        matches = FindPages(window.state.paths, window.state.language,
            {{book, std::move(pages.value)}, files, folder.path(), jobs}, [&] { return interrupted.load(); });
    }
    if (!matches) {
        StderrConsole().WriteLine("quillory-cli: the matching was stopped");
        status = kExitStopped;
        return std::nullopt;
    }
    status = kExitDone;
    return matches;
}

int TypeFoundPages(
    CliWindow& window, const std::string& book, const std::vector<GivenPage>& given, std::size_t jobs, bool& refused)
{
    refused = false;
    std::vector<int> matchedRows;
    std::vector<std::string> paths;
    for (int row = 0; row < window.state.files.Count(); ++row) {
        const std::string& path = window.state.files.At(row).path;
        // Given inputs are recognised by comparing paths as text, so both sides must spell a path
        // the same way.
        if (std::none_of(given.begin(), given.end(), [&](const GivenPage& page) { return page.path == path; })) {
            matchedRows.push_back(row);
            paths.push_back(path);
        }
    }
    int status = kExitDone;
    const std::optional<std::vector<ScanMatch>> matches = MatchFiles(window, book, paths, jobs, status);
    if (!matches)
        return status;

    // The names' own pages, and whether they are pages at all.
    const SettingsStore settings = window.state.settings();
    // `named`, `paths`, `matchedRows` and the matches share one index, which counts the matched
    // inputs and not the list's rows. A negative number means that the name has none.
    std::vector<int> named(paths.size());
    std::size_t numbered = 0;
    std::size_t agreeing = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        named[i] = PageNumberOf(window.state.files.At(matchedRows[i]).name, settings);
        if ((*matches)[i].kind != MatchKind::Found || named[i] < 0)
            continue;
        ++numbered;
        agreeing += named[i] == (*matches)[i].best.page ? 1 : 0;
    }
    // Doubling avoids a division that would round: of 9 numbered scans, 4 agreeing give 8 < 9 and
    // the names lose, 5 give 10 and they win. With no numbered scan the names are not trusted, and
    // no note is written.
    const bool namesArePages = numbered > 0 && 2 * agreeing >= numbered;
    if (numbered > 0 && !namesArePages)
        StderrConsole().WriteLine("quillory-cli: the numbers in the inputs' names are not their pages ("
            + std::to_string(numbered - agreeing) + " of " + std::to_string(numbered)
            + " differ): they are taken for the scans' order, and the pages found are used");

    // The rows in their order: a given one as it is (its page is set after), a matched one with its page found.
    std::vector<std::string> pages;
    // `kept` and `pages` grow together, so that an index means the same row in both; an empty page
    // marks a given input. `next` walks through matchedRows: with rows 0 and 2 matched, row 1 is
    // the given one and row 2 takes match 1.
    FileList kept;
    std::size_t next = 0;
    for (int row = 0; row < window.state.files.Count(); ++row) {
        if (next == matchedRows.size() || matchedRows[next] != row) {
            kept.Append(window.state.files.At(row));
            pages.emplace_back();
            continue;
        }
        const std::size_t i = next++;
        const ScanMatch& match = (*matches)[i];
        std::string refusal = RefusalText(window.state.language, match);
        // Applies only to a scan that was found, as a refusal from the matching comes first. A
        // name without a number has nothing to contradict.
        if (refusal.empty() && namesArePages && named[i] >= 0 && named[i] != match.best.page)
            refusal = "its name says page " + std::to_string(named[i]) + ", but it shows page "
                + std::to_string(match.best.page) + " (confidence " + ConfidenceText(match.best.confidence) + ")";
        if (!refusal.empty()) {
            StderrConsole().WriteLine("quillory-cli: " + paths[i] + " is left out: " + refusal);
            refused = true;
            continue;
        }
        kept.Append(window.state.files.At(row));
        pages.push_back(std::to_string(match.best.page));
    }
    if (kept.Count() == 0) {
        StderrConsole().WriteLine("quillory-cli: no input's page was found, so nothing is done");
        return kExitStopped;
    }
    window.state.files = std::move(kept);
    // The order matters: the rows are rebuilt from the new list, and only then are the pages typed
    // into them.
    RebuildRows(window.state.files, window.rows, settings);
    for (std::size_t row = 0; row < pages.size(); ++row) {
        if (!pages[row].empty())
            window.rows.SetNumberText(int(row), pages[row]);
    }
    return kExitDone;
}

}  // namespace quillory::cli
