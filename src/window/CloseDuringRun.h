#pragma once

#include "app/MainWindowState.h"

namespace quillory {

// What a close of the window comes to.
enum class WindowClose {
    now,  // no run is shown: the window closes
    afterRun,  // the run's dialog is ending (the run stopped as by Cancel): the window closes when it has gone
    no,  // the user goes on with the run
};

// The window is being closed (its close box, Ctrl+Q, the dialog's close box). During a run asks "Stop the run and
// close?": Stop (Enter) ends the run as Cancel does and closes its dialog once the result is shown, Continue (Esc)
// goes on. A
// dialog whose run has shown its result is closed as by OK, without a question.
WindowClose OnCloseWindow(MainWindowState& state);

}  // namespace quillory
