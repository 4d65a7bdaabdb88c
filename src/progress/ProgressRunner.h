#pragma once

#include "progress/ProgressProtocol.h"

#include <functional>

namespace quillory {

// Shows the progress dialog for one run: starts `work` on a worker thread, which may use the protocol
// only after the dialog's initialisation, and returns when the dialog has closed.
class ProgressRunner {
public:
    virtual ~ProgressRunner() = default;
    virtual void Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work) = 0;
    // Returns when the worker of the last run has ended: it may still work after the dialog has closed
    // (View after Convert) and holds the work folders until then.
    virtual void WaitForWorker() { }
    // True while the worker of the last run is still ending after its dialog has closed.
    virtual bool IsWorkerEnding() const { return false; }
    // While Run has not returned (only an interface thread serving other calls meanwhile can ask): whether the
    // dialog is up, and whether its run has still to show its result. A runner that serves nothing during Run
    // answers false.
    virtual bool IsShowing() const { return false; }
    virtual bool IsRunning() const { return false; }
    // Ends the run that is shown as Cancel ends it, and closes the dialog as soon as its result is shown.
    virtual void StopAndDismiss() { }
};

}  // namespace quillory
