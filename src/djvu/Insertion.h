#pragma once

#include "app/MainWindowState.h"
#include "progress/ProgressProtocol.h"

#include <string>

namespace quillory {

enum class InsertionOutcome { success, stopped, failed };

// The progress dialog's set-up for an insertion of `total` entries.
ProgressSetup InsertionProgressSetup(const LanguageTable& language, int total);

// The status text that ends a run with that outcome.
std::string InsertionResultText(const LanguageTable& language, InsertionOutcome outcome);

// Handler of Insert in DjVu: runs InsertionWorker in the progress dialog; returns when the dialog has closed.
InsertionOutcome OnInsert(MainWindowState& state);

// The worker's body: the preparation of the target, one rebuilt page per entry, the join (also after a
// stop) and FinishInsertion. The target and output come from the two edit fields, the page numbers from the
// rows' "#" cells.
InsertionOutcome InsertionWorker(MainWindowState& state, ProgressWorkerSide& progress);

// The end of every run: a pending Cancel turns a success into a stop; shows the result; after a success,
// when CheckOpenInserted is set, waits for OK and opens the output. Gives the final outcome.
InsertionOutcome FinishInsertion(
    MainWindowState& state, ProgressWorkerSide& progress, const std::string& outputPath, InsertionOutcome outcome);

}  // namespace quillory
