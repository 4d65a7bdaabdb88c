#pragma once

#include "app/MainWindowState.h"
#include "progress/ProgressProtocol.h"

#include <functional>
#include <string>

namespace quillory {

enum class InsertionOutcome { success, stopped, failed };

// The progress dialog's set-up for an insertion of `total` entries.
ProgressSetup InsertionProgressSetup(const LanguageTable& language, int total);

// The status text that ends a run with that outcome.
std::string InsertionResultText(const LanguageTable& language, InsertionOutcome outcome);

using InsertionResult = std::function<void(InsertionOutcome)>;

// How a run goes besides what the window shows.
struct InsertionOptions {
    bool openOutput = false;  // CheckOpenInserted: open the output after a success
    int jobs = 0;  // Jobs (the key Convert reads too): pages rebuilt at once; 0 (absent) or less: one per core

    static InsertionOptions Read(const SettingsStore& settings);
};

// Handler of Insert in DjVu: runs InsertionWorker in the progress dialog, with the rebuilds RebuildJobCount
// allows, and returns when the dialog has closed. The worker may still be opening the output then;
// `onResult` gets the outcome at its very end.
void OnInsert(MainWindowState& state, const InsertionOptions& options, InsertionResult onResult = {});
// Insert in DjVu with the stored options.
void OnInsert(MainWindowState& state, InsertionResult onResult = {});

// The worker's body: the preparation of the target; the entries checked in list order up to the first one
// refused; the pages of the entries before it rebuilt, up to `jobs` at once, starting in list order (entries
// of one page or one pic one after the other, in list order), none started after a Cancel or a failure and
// every started one finished, its messages shown here once it has ended, one at a time; the refused entry's
// message, unless a rebuild failed or Cancel was pressed; the join (also after a stop, unless no page was
// rebuilt; never after a failed rebuild, even one during a Cancel) and FinishInsertion. So the output is the one a run
// of one page at a time writes. The target and output come from the two edit fields, the page numbers from the rows'
// "#" cells.
InsertionOutcome InsertionWorker(
    MainWindowState& state, ProgressWorkerSide& progress, bool openOutput, std::size_t jobs);

// The end of every run: a pending Cancel turns a success into a stop; shows the result (for a stop without
// `outputWritten`, followed by STRING_NOTHING_WRITTEN); after a success, when `openOutput` is set, waits for OK and
// opens the output. Gives the final outcome.
InsertionOutcome FinishInsertion(MainWindowState& state, ProgressWorkerSide& progress, const std::string& outputPath,
    InsertionOutcome outcome, bool openOutput, bool outputWritten = true);

}  // namespace quillory
