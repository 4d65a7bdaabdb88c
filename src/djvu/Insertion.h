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

// Handler of Insert in DjVu: runs InsertionWorker in the progress dialog and returns when the dialog has
// closed. The worker may still be opening the output then; `onResult` gets the outcome at its very end.
// `openOutput`: open the output after a success (the window takes CheckOpenInserted).
void OnInsert(MainWindowState& state, bool openOutput, InsertionResult onResult = {});
// Insert in DjVu with CheckOpenInserted.
void OnInsert(MainWindowState& state, InsertionResult onResult = {});

// The worker's body: the preparation of the target, one rebuilt page per entry, the join (also after a
// stop, unless no page was rebuilt) and FinishInsertion. The target and output come from the two edit fields, the page
// numbers from the rows' "#" cells.
InsertionOutcome InsertionWorker(MainWindowState& state, ProgressWorkerSide& progress, bool openOutput);

// What the result of a stop adds when the run wrote no output.
inline constexpr const char* kNothingWritten = "Nothing was written: no page was rebuilt.";

// The end of every run: a pending Cancel turns a success into a stop; shows the result (for a stop without
// `outputWritten`, followed by kNothingWritten); after a success, when `openOutput` is set, waits for OK and
// opens the output. Gives the final outcome.
InsertionOutcome FinishInsertion(MainWindowState& state, ProgressWorkerSide& progress, const std::string& outputPath,
    InsertionOutcome outcome, bool openOutput, bool outputWritten = true);

}  // namespace quillory
