#pragma once

#include "app/MainWindowState.h"

namespace quillory {

// Current, from the window's controls:
// 1. The current entry's request is taken with the values the parameter controls show and fitted to its page;
//    a refusal (fit to page, the image's header) is shown, and nothing runs.
// 2. CurrentWorker runs on a snapshot of them (CurrentJob) under the progress dialog, which closes with its
//    result; the run lock is held until the worker, its viewer included, has ended.
// 3. When the dialog has closed: the View and Insert buttons follow the pics, and after a success the size report.
void OnConvertCurrent(MainWindowState& state);

}  // namespace quillory
