#pragma once

#include "platform/AutoResetEvent.h"
#include "platform/ProgressView.h"

#include <atomic>
#include <memory>
#include <string>

namespace quillory {

// The texts and total an owner sets before showing the dialog.
struct ProgressSetup {
    int total = 0;
    std::string pagesLabel;  // "Processed pages:"
    std::string ofWord;      // "of"
    std::string caption;     // "Progress"
    std::string statusText;  // "Processing is in progress..."
    std::string buttonText;  // "Cancel"
};

// What a run's worker sees of the progress dialog: every call may come from the worker thread.
class ProgressWorkerSide {
public:
    virtual ~ProgressWorkerSide() = default;
    virtual bool IsCancelRequested() = 0;
    virtual void Step() = 0;
    virtual void FillBar() = 0;
    virtual void ShowResult(const std::string& statusText) = 0;
    virtual void WaitForDismiss() = 0;
    virtual void EndRun() = 0;
};

}  // namespace quillory
