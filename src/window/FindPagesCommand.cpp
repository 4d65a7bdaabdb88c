/*
 * Finds which pages of the DjVu book in Source the listed scans belong to and writes the page
 * numbers into the rows. The button and the filling of the list differ in the rows they choose;
 * both then go through FindPagesOfRows. That runs the matcher on the progress dialog's worker,
 * which reports there and hands its matches back through a local variable. The rows and notes
 * change after the worker has ended, so a cancelled run leaves them untouched.
 */
#include "window/FindPagesCommand.h"

#include "app/ActionButtons.h"
#include "app/ControlIds.h"
#include "convert/EncoderJobs.h"
#include "djvu/TargetPageSizes.h"
#include "filelist/NamingRules.h"
#include "i18n/FilledText.h"
#include "match/MatchFolder.h"
#include "match/MatchRefusal.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace quillory {

std::optional<std::vector<ScanMatch>> MatchWithBook(const MainWindowState& state, const std::string& book,
    const std::vector<std::string>& scans, const SearchCancelled& cancelled)
{
    // The sizes are read before the work folder is made, so a book that can't be read ends the
    // call with no folder to clean up.
    WalkResult<std::vector<PageSize>> pages = ReadTargetPageSizes(book, state.language);
    if (!pages.ok())
        throw std::runtime_error(pages.error);
    const MatchFolder folder(state.paths.workFolder);
    // An empty path is taken as failure to make the folder; the exception's text is then the path
    // of the parent work folder.
    if (folder.path().empty())
        throw std::runtime_error(state.paths.workFolder);
    const std::size_t jobs = EncoderJobCount(state.settings().ReadInt(kSectionGeneral, "Jobs"));
    return FindPages(
        state.paths, state.language, {{book, std::move(pages.value)}, scans, folder.path(), jobs}, cancelled);
}

namespace {

ProgressSetup FindPagesProgressSetup(const LanguageTable& language, int total)
{
    return ProgressSetup {total, language.AddedText(texts::STRING_FIND_PAGES_COUNT),
        language.LocalizedText(texts::STRING_OF), language.AddedText(texts::STRING_FIND_PAGES_CAPTION),
        language.AddedText(texts::STRING_FIND_PAGES_STATUS), language.LocalizedText(texts::STRING_CANCEL),
        language.AddedText(texts::STRING_FIND_PAGES_FAILED), language.AddedText(texts::STRING_RUN_WARNINGS)};
}

// A current row outside the list falls back to the whole list: with "Current file" chosen, no
// current row (-1) and three files, the result is 0, 1, 2.
std::vector<int> RowsToMatch(const MainWindowState& state)
{
    const int current = state.rows.GetCurrentRow();
    if (state.controls.IsChecked(ids::IDC_RADIO_CURRENT) && current >= 0 && current < state.files.Count())
        return {current};
    std::vector<int> rows;
    for (int row = 0; row < state.files.Count(); ++row)
        rows.push_back(row);
    return rows;
}

bool HasBook(const std::string& book)
{
    // With the error code, a path that can't be examined counts as no book instead of throwing.
    std::error_code error;
    return !book.empty() && IsDjVuFileName(book) && std::filesystem::is_regular_file(book, error);
}

// `rows` holds indices into state.files. `rows`, `scans` and the matches run in parallel: entry i
// of each is about the same file, so none may be reordered or filtered alone.
void FindPagesOfRows(
    MainWindowState& state, const std::string& book, const std::vector<int>& rows, const PageMatcher& matcher)
{
    // FillThenFindPages passes no rows when every name gives a page; no dialog opens then.
    if (rows.empty())
        return;
    std::vector<std::string> scans;
    for (int row : rows)
        scans.push_back(state.files.At(row).path);

    // Stays without a value unless the worker gets through all its matches; the code after the run
    // tells success by that.
    std::optional<std::vector<ScanMatch>> matches;
    state.progress.Run(FindPagesProgressSetup(state.language, int(rows.size())), [&](ProgressWorkerSide& progress) {
        std::optional<std::vector<ScanMatch>> found
            = matcher(state, book, scans, [&progress] { return progress.IsCancelRequested(); });
        // A result of another length is treated as a stop, because the loops below index it by
        // scan. Cancel is asked once more since it may have come after the matcher's last check.
        if (!found || found->size() != scans.size() || progress.IsCancelRequested()) {
            progress.ShowResult(state.language.AddedText(texts::STRING_FIND_PAGES_STOPPED));
            progress.EndRun();
            return;
        }
        int pagesFound = 0;
        for (std::size_t i = 0; i < scans.size(); ++i) {
            const ScanMatch& match = (*found)[i];
            if (match.kind == MatchKind::Found)
                ++pagesFound;
            else
                progress.AddWarning(FilledText(state.language.AddedText(texts::STRING_FIND_PAGES_WARNING),
                    {state.files.At(rows[i]).name, RefusalText(state.language, match)}));
            progress.Step();
        }
        const std::string result = FilledText(state.language.AddedText(texts::STRING_FIND_PAGES_DONE),
            {std::to_string(pagesFound), std::to_string(scans.size())});
        // Moved after the loop above, which still reads `found`. From here the run counts as done,
        // and a later Cancel no longer discards it.
        matches = std::move(found);
        progress.ShowResult(result);
        progress.EndRun();
    });
    // OK may close the dialog before the worker has ended: it still holds this call's locals.
    state.progress.WaitForWorker();
    if (!matches)
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScanMatch& match = (*matches)[i];
        const std::string& path = scans[i];
        // A found page also removes the note of an earlier search, else the row would stay marked.
        // A refusal leaves the "#" cell alone. Notes go by path, so rows of the same file share
        // one.
        if (match.kind == MatchKind::Found) {
            state.pageNotes.erase(path);
            state.rows.SetNumberText(rows[i], std::to_string(match.best.page));
        } else
            state.pageNotes[path] = RefusalText(state.language, match);
        state.rows.RedrawRow(rows[i]);
    }
    UpdateActionButtons(state);  // a pic made for another page waits for its Convert or Current
}

}  // namespace

void OnFindPages(MainWindowState& state, const PageMatcher& matcher)
{
    const std::string book = state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU);
    if (!HasBook(book)) {
        state.prompts.ShowMessage(state.language.AddedText(texts::STRING_FIND_PAGES_NO_BOOK));
        return;
    }
    FindPagesOfRows(state, book, RowsToMatch(state), matcher);
}

void FillThenFindPages(MainWindowState& state, const std::function<void()>& fill, const PageMatcher& matcher)
{
    // A copy, because `fill` changes the list in place.
    const std::vector<FileEntry> before = state.files.entries();
    fill();
    const SettingsStore settings = state.settings();
    const std::string book = state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU);
    const auto samePath = [](const FileEntry& a, const FileEntry& b) { return a.path == b.path; };
    // The four-iterator comparison also compares lengths: a, b against a, b, c counts as changed,
    // while the same paths in the same order do not, so a cancelled fill starts no search.
    if (settings.ReadInt(kSectionGeneral, "CheckFindPages") == 0 || !HasBook(book)
        || std::equal(
            before.begin(), before.end(), state.files.entries().begin(), state.files.entries().end(), samePath))
        return;
    std::vector<int> unnumbered;
    for (int row = 0; row < state.files.Count(); ++row) {
        // A negative page number means that the name gives none; names that give one keep it and
        // are not searched.
        if (PageNumberOf(state.files.At(row).name, settings) < 0)
            unnumbered.push_back(row);
    }
    FindPagesOfRows(state, book, unnumbered, matcher);
}

}  // namespace quillory
