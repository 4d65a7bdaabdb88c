#pragma once

#include "progress/ProgressProtocol.h"
#include "progress/ProgressRunner.h"
#include "ui/QtControls.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace quillory {

class ProgressShowing;
class WarningListDelegate;
class WarningListModel;

// The progress dialog of the long runs (template 136): caption, status line, bar, count line, the list of the
// run's warnings (shown from its first line on) and its one button. Esc does nothing; the close box and Ctrl+Q
// during the run ask the window to close (closeRequested), the close box after the result is OK. It is modal and
// stands above the window it is shown over (its transient parent). Every run gets a fresh protocol, shared with
// its worker: updates from the worker reach the widgets on the interface thread in call order, and those that
// come after the dialog has closed are dropped.
class CProgressDialog : public QDialog, public ProgressRunner {
    Q_OBJECT

public:
    static constexpr int IDD_DIALOG_PROGRESS = 136;
    static constexpr int IDC_STATIC_STATUS = 1041;
    static constexpr int IDC_STATIC_PAGES = 1042;
    static constexpr int IDC_PROGRESS_BAR = 1044;
    static constexpr int IDC_BUTTON_PROGRESS = 1045;

    explicit CProgressDialog(QWidget* parent = nullptr);
    ~CProgressDialog() override;  // waits for the last run's worker

    // Starts `work` on a worker thread and shows the dialog modally; returns when the dialog has closed. The
    // worker may still be busy then (opening the result); the next Run waits for it first.
    void Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work) override;

    // Waits until the last run's worker has ended; calls it makes to the interface thread meanwhile are served.
    void WaitForWorker() override;
    bool IsWorkerEnding() const override { return m_worker.joinable() && !m_workerEnded->load(); }

    bool IsShowing() const override { return m_showing != nullptr; }
    bool IsRunning() const override;
    void StopAndDismiss() override;

    QtControls& Controls() { return *m_controls; }
    QWidget& WarningList() { return *m_warningList; }

    // The status line takes as many lines as its text needs, and the list of warnings its room once it has a
    // line; the dialog grows by as much.
    void PlaceControls();
    // Adds a line to the list of warnings; the list follows the new lines while it shows its last one.
    void AddWarning(const std::string& line);

signals:
    // The user closes the program from the dialog during a run (its close box, Ctrl+Q).
    void closeRequested();

protected:
    void reject() override { }  // Esc
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<QtControls> m_controls;
    QRect m_statusPlace;  // the form's, for one line, as wide as the bar
    QSize m_formSize;
    std::vector<std::pair<int, QPoint>> m_belowStatus;  // the form's places of the controls under the status
    WarningListModel* m_warnings = nullptr;
    WarningListDelegate* m_warningSizes = nullptr;
    QWidget* m_warningList = nullptr;
    bool m_followWarnings = true;
    std::shared_ptr<ProgressShowing> m_showing;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_workerEnded = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace quillory
