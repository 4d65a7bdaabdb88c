#pragma once

#include "platform/AutoResetEvent.h"
#include "platform/ProgressView.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace quillory {

// The texts and total an owner sets before showing the dialog.
struct ProgressSetup {
    int total = 0;
    std::string pagesLabel;  // "Processed pages:"
    std::string ofWord;  // "of"
    std::string caption;  // "Progress"
    std::string statusText;  // "Processing is in progress..."
    std::string buttonText;  // "Cancel"
    std::string failedText;  // "Conversion failed.": the result of a run whose worker was ended by an error
    std::string warningsText;  // "Warnings: %1 (listed below).": added to the result of a run that warned
    // The dialog closes as soon as the result is shown, as if OK were pressed; not after FailRun, whose reason is
    // to be read.
    bool closeWithResult = false;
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
    // A warning of the run: its line goes into the dialog's list, and the result counts it. The run goes on.
    virtual void AddWarning(const std::string& line) = 0;
    // What a long step without units is doing, in place of the count line until the next Step.
    virtual void ShowActivity(const std::string& text) = 0;
    // A status line while the run goes on (the result replaces it).
    virtual void ShowStatus(const std::string& text) = 0;
};

// The core of the progress dialog: the state that one showing shares between the interface thread
// (OnInitDialog, OnButton) and the run's worker (the ProgressWorkerSide operations). The widgets are
// reached through the view. An owner may reuse the object: every showing starts with Prepare and
// OnInitDialog and gets fresh events.
class ProgressProtocol : public ProgressWorkerSide {
public:
    static constexpr int kEnded = -1;  // m_position once the worker has ended its run

    explicit ProgressProtocol(ProgressView& view)
        : m_view(view)
    {
    }

    // Owner side, before the dialog is shown: the total and the five texts.
    void Prepare(const ProgressSetup& setup);

    // Dialog side: the dialog's initialisation, which the worker waits for.
    void OnInitDialog();
    // Dialog side: the button was pressed (Enter, Space or a click; nothing else closes the dialog).
    void OnButton();
    // Dialog side: the user closes the program during the run. The run is cancelled as by the button, and the
    // dialog closes as soon as the result is shown (at once when it is), as if OK were pressed.
    void StopAndDismiss();
    // Dialog side: the run has not shown its result yet.
    bool IsRunning() const { return !m_resultShown.load(); }

    // Worker side: blocks until OnInitDialog of this showing has finished. The first call of a worker.
    void WaitForInitialisation();
    bool IsCancelRequested() override;
    void Step() override;
    void FillBar() override;
    void ShowResult(const std::string& statusText) override;
    void WaitForDismiss() override;
    // The same, waiting at most `timeout` (tests bound their waits); false when no dismissal came.
    bool WaitForDismiss(std::chrono::milliseconds timeout);
    void EndRun() override;
    void AddWarning(const std::string& line) override;
    void ShowActivity(const std::string& text) override;
    void ShowStatus(const std::string& text) override { m_view.SetStatusText(text); }
    // Worker side: an error ended the run; shows the failed text and the reason, and ends the run.
    void FailRun(const std::string& reason);

    int position() const { return m_position.load(); }
    int warningCount() const { return m_warnings.load(); }

protected:
    // Test seams, empty here: a press calls the first between moving the position to the total and signalling
    // the cancel event; the worker calls the second when it has seen that move and is about to wait for the
    // signal.
    virtual void BetweenCancelPositionAndSignal() { }
    virtual void BeforeAwaitingCancelSignal() { }

private:
    ProgressView& m_view;
    ProgressSetup m_setup;
    std::atomic<int> m_total {0};  // m_setup.total, for a press that comes from another thread than Prepare's
    std::atomic<int> m_position {0};
    int m_shown = 0;  // the worker's own count; only a press makes m_position differ from it during a run
    bool m_cancelTaken = false;  // the worker has taken this run's cancel signal
    std::unique_ptr<AutoResetEvent> m_cancelEvent = std::make_unique<AutoResetEvent>();
    std::unique_ptr<AutoResetEvent> m_dismissEvent = std::make_unique<AutoResetEvent>();
    std::atomic<int> m_buttonPressed {0};
    std::atomic<bool> m_resultShown {false};  // the button reads "OK": a press closes whatever the position
    std::atomic<bool> m_dismissWhenShown {false};  // StopAndDismiss: the result closes the dialog
    std::atomic<int> m_warnings {0};
    bool m_activityShown = false;  // the worker's: the count line shows a step's activity
    AutoResetEvent m_initialised;

    std::string CountText() const;
    // ShowResult; with `close` the dialog closes at once, as if OK were pressed.
    void ShowResultAndClose(const std::string& statusText, bool close);
};

// Runs a run's worker body on `side`; an exception it lets out ends the run through FailRun, and its text is
// given (empty when none came), so that the worker thread never ends the program.
std::string RunWorkerBody(
    ProgressProtocol& protocol, ProgressWorkerSide& side, const std::function<void(ProgressWorkerSide&)>& work);

}  // namespace quillory
