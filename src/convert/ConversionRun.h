#pragma once

#include "app/MainWindowState.h"
#include "convert/ConversionJob.h"
#include "convert/ConversionSettings.h"
#include "convert/RunResult.h"
#include "i18n/LanguageTable.h"
#include "progress/ProgressProtocol.h"

#include <functional>
#include <string>

namespace quillory {

// The progress dialog's set-up for a conversion of `total` entries.
ProgressSetup ConversionProgressSetup(const LanguageTable& language, int total);

// The status line of a run's result (STRING_CONVERSION_SUCCESS, _FAILED, _STOPPED).
std::string ConversionStatusText(const LanguageTable& language, int result);

// The worker of Convert: encodes the entries, up to job.jobs at once, starting them in list order and no
// further one after the first failure or a cancel; entries of one pic run one after the other in list order.
// Every started entry is finished and stepped. Then it shows the result and, on success, updates the View and
// Insert buttons and the size report and, when openConverted is set, runs View after the dialog's dismissal.
// A failure's message is shown from the worker's thread; the warnings of the entries whose pics are made (and the
// run's notes before them) go into the dialog's list, one line a scan, and a run that did not end well says how
// many pics it made. With the alignment on, the scans that do not match their pages are listed in one question
// once every other entry has ended: Continue makes their pics as without the alignment, Stop leaves them out (the
// run is then stopped). Returns the result.
int ConversionWorker(const ConversionJob& job, ProgressWorkerSide& progress);

// Convert: empties the pics folder and runs ConversionWorker under the progress dialog; returns when the
// runner returns. `onResult` gets the result on the worker thread at its end.
void OnConvert(MainWindowState& state, const ConversionSettings& settings, std::function<void(int)> onResult = {});
// Convert with the stored settings.
void OnConvert(MainWindowState& state);

}  // namespace quillory
