#pragma once

#include "app/MainWindowState.h"
#include "platform/FileDialogs.h"
#include "platform/Shell.h"
#include "platform/SystemInfo.h"
#include "platform/UserPrompts.h"
#include "progress/ProgressRunner.h"
#include "ui/BlockedCloseFilter.h"
#include "ui/CFileListCtrl.h"
#include "ui/InterfaceThreadControls.h"
#include "ui/InterfaceThreadRows.h"
#include "ui/QtControls.h"
#include "ui/QtFileDialogs.h"
#include "ui/QtTranslations.h"
#include "ui/QtUserPrompts.h"
#include "window/FindPagesCommand.h"

#include <QWidget>

#include <memory>

namespace quillory {

// The main window: its form, the file list control, and the events of both turned into the core handlers.
// Enter and Esc do not close it; the title bar's close button and Ctrl+Q do (during a run they ask first, and
// close once the stopped run's dialog has gone). Coming to the front it renews the size of the pics. It opens at
// the size it had when
// it last closed (the form's size at first) and can be made larger: the list grows, the other controls keep
// their places along the right edge.
class CMainDialog : public QWidget {
    Q_OBJECT

public:
    // Ports the window does not make itself, and those a test may script instead of the real ones (null: real).
    struct Ports {
        const SystemInfo& system;
        ProgressRunner& progress;
        FileDialogs* dialogs = nullptr;
        UserPrompts* prompts = nullptr;
        Shell* shell = nullptr;
        PageMatcher matcher = nullptr;  // Find pages' search (null: FindPages on the book)
    };

    CMainDialog(AppPaths paths, Ports ports, QWidget* parent = nullptr);
    ~CMainDialog() override;

    MainWindowState& State() { return *m_state; }
    QtControls& Controls() { return *m_controls; }
    CFileListCtrl& List() { return *m_list; }

    // Files and folders from the command line or a second start: they fill the list as a drop on it does,
    // once no dialog or message of the window is open; the window comes to the front. The paths' bytes as they
    // are (a name need not be UTF-8).
    void TakeFiles(const std::vector<std::string>& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* MakeList(QWidget* parent);
    // At the size of the last close; at the first start, as large as names and 4-digit rows need to show whole.
    void OpenAtRememberedSize();
    void OpenAtFirstStartSize();
    void DescribeSmallButtons();
    void ConnectCommands();
    void ConnectList();

    template <class Signal, class Handler> void OnClick(int id, Signal signal, Handler handler);

    void TakePendingFiles();
    // After a run's dialog has gone: the close asked during the run.
    void CloseIfAskedDuringRun();

    const SystemInfo& m_system;
    PageMatcher m_matcher;
    std::vector<std::string> m_pendingFiles;
    std::unique_ptr<QtControls> m_controls;
    CFileListCtrl* m_list = nullptr;
    QtUserPrompts m_ownPrompts;
    std::unique_ptr<Shell> m_ownShell;
    std::unique_ptr<InterfaceThreadControls> m_threadControls;
    std::unique_ptr<InterfaceThreadRows> m_threadRows;
    std::unique_ptr<MainWindowState> m_state;
    std::unique_ptr<QtFileDialogs> m_ownDialogs;
    FileDialogs* m_dialogs = nullptr;
    QtTranslations m_qtTranslations;
    std::unique_ptr<BlockedCloseFilter> m_blockedClose;
    bool m_closeAfterRun = false;
};

}  // namespace quillory
