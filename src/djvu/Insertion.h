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

// How a run ended and what it wrote.
struct InsertionEnd {
    InsertionOutcome outcome = InsertionOutcome::failed;
    std::string written;  // the output file written, empty when none was
    int pics = 0;  // the pics it holds
    int entries = 0;  // the entries of the list
    std::string olderKept;  // the older output a stop kept, `written` lying beside it; empty when none was
};

using InsertionResult = std::function<void(const InsertionEnd&)>;

// What an insertion does with an output file that exists already.
enum class ExistingOutput {
    replace,  // a complete output replaces it, as command-line tools do
    ask,  // the window's question "Replace ...?" (CheckAskReplace, on at first); Cancel runs nothing
    refuse,  // --no-clobber: the run refuses at once
};

// The window's question before the existing output `outputPath` is replaced: Replace or Cancel.
ContinueStopQuestion ReplaceOutputQuestion(const LanguageTable& language, const std::string& outputPath);

// How a run goes besides what the window shows.
struct InsertionOptions {
    bool openOutput = false;  // CheckOpenInserted: open the output after a success
    int jobs = 0;  // Jobs (the key Convert reads too): pages rebuilt at once; 0 (absent) or less: one per core
    ExistingOutput existing = ExistingOutput::replace;

    static InsertionOptions Read(const SettingsStore& settings);
};

// Handler of Insert in DjVu: when the output field names an existing file (not the target), asks before it is
// replaced or refuses, as `options.existing` says (nothing runs after Cancel or a refusal: `onResult` gets a stop
// or a failure that wrote nothing); then runs InsertionWorker in the progress dialog, with the rebuilds
// RebuildJobCount allows, and returns when the dialog has closed. The worker may still be opening the output then;
// `onResult` gets the outcome at its very end.
void OnInsert(MainWindowState& state, const InsertionOptions& options, InsertionResult onResult = {});
// Insert in DjVu with the stored options.
void OnInsert(MainWindowState& state, InsertionResult onResult = {});

// The worker's body, which gives how the run ended: a stop before any work when an entry's pic was made for
// another page than its row's "#" names (PicPages.h), with the message that names both and says to convert
// again; the preparation of the target; the entries checked in list order up
// to the first one refused; the pages of the entries before it rebuilt, up to `jobs` at once, starting in list order
// (entries of one page or one pic one after the other, in list order), none started after a Cancel or a failure and
// every started one finished, its messages shown here once it has ended, one at a time; the refused entry's
// message, unless a rebuild failed or Cancel was pressed; the join (also after a stop, unless no page was
// rebuilt, then keeping an older output; never after a failed rebuild, even one during a Cancel) and
// FinishInsertion. So the output is the one a run
// of one page at a time writes. The target and output come from the two edit fields, the page numbers from the rows'
// "#" cells.
InsertionEnd InsertionWorker(MainWindowState& state, ProgressWorkerSide& progress, bool openOutput, std::size_t jobs);

// What the result of a stop adds: the file that holds the pics done and how many they are, and the older output
// kept; STRING_NOTHING_WRITTEN when no file was written.
std::string StoppedOutputText(const LanguageTable& language, const InsertionEnd& end);

// The end of every run: a pending Cancel turns a success into a stop; shows the result (for a stop, followed by
// the file that holds the pics done and how many they are, or STRING_NOTHING_WRITTEN); after a success, when
// `openOutput` is set, waits for OK and opens the output. Gives the final end.
InsertionEnd FinishInsertion(MainWindowState& state, ProgressWorkerSide& progress, InsertionEnd end, bool openOutput);

}  // namespace quillory
