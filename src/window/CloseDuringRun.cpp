#include "window/CloseDuringRun.h"

namespace quillory {

WindowClose OnCloseWindow(MainWindowState& state)
{
    ProgressRunner& progress = state.progress;
    if (!progress.IsShowing())
        return WindowClose::now;
    if (progress.IsRunning()) {
        const ContinueStopQuestion question {state.language.AddedText(texts::STRING_CLOSE_DURING_RUN),
            state.language.AddedText(texts::STRING_CLOSE_DURING_RUN_ANSWERS),
            state.language.AddedText(texts::STRING_CLOSE_GO_ON), state.language.AddedText(texts::STRING_CLOSE_STOP), {},
            true};
        if (state.prompts.AskContinueStop(question))
            return WindowClose::no;
    }
    // The question may have waited while the run ended: whatever it came to, the dialog goes.
    if (progress.IsShowing())
        progress.StopAndDismiss();
    return WindowClose::afterRun;
}

}  // namespace quillory
