#pragma once

#include "progress/ProgressProtocol.h"
#include "tools/ToolStop.h"

#include <functional>

namespace quillory {

// Runs `step` on a thread of its own while this thread, the run's worker, watches the dialog's Cancel: a press
// (one before the step starts included) stops `stop`, which ends the step's tools that run under it and starts no
// further one. Returns when the step has ended, and lets out what it threw; true when it saw the press (a press
// as the step ends is left to the worker's next IsCancelRequested).
bool RunStoppable(ProgressWorkerSide& progress, ToolStop& stop, const std::function<void()>& step);

}  // namespace quillory
