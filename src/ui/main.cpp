// quillory: the window program. A window already open on the program folder takes the files of the command
// line; otherwise the start checks and settings.ini first, then the main window, with the files in its list.
// The program ends when the window closes.

#include "app/DisplayCheck.h"
#include "app/EndAtOnce.h"
#include "app/PrepareEnvironment.h"
#include "app/WindowArguments.h"
#include "platform/ChildSignals.h"
#include "platform/LinuxSystemInfo.h"
#include "ui/CMainDialog.h"
#include "ui/CProgressDialog.h"
#include "ui/QtUserPrompts.h"
#include "ui/WindowSocket.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

using namespace quillory;

int main(int argc, char** argv)
{
    ResetChildSignal();
    // SIGTERM and SIGHUP end a run at once, as a second Ctrl-C ends one in a terminal, and close the window.
    EndAtOnceOnTermination();
    WindowStart start = ParseWindowArguments({argv + 1, argv + argc}, std::cout, std::cerr);
    if (start.exitStatus)
        return *start.exitStatus;
    if (std::optional<int> status = CheckForDisplay(std::getenv, std::cerr))
        return *status;
    QApplication application(argc, argv);
    // The window's class (WM_CLASS "Quillory", the menu entry's StartupWMClass) and its desktop id tie it to the entry.
    QApplication::setApplicationName("Quillory");
    QGuiApplication::setDesktopFileName(QUILLORY_APP_ID);

    LinuxSystemInfo system;
    const QString socketPath = WindowSocket::PathFor(system);
    if (WindowSocket::HandOver(socketPath, start.files))
        return 0;  // before settings.ini is touched: the open window's per-file parameters stay
    WindowSocket socket(socketPath);
    // Files handed over while the start checks ask something wait for the window.
    std::vector<std::string> early;
    const QMetaObject::Connection waiting = QObject::connect(&socket, &WindowSocket::filesHandedOver,
        [&early](const std::vector<std::string>& handed) { early.insert(early.end(), handed.begin(), handed.end()); });

    QtUserPrompts prompts;
    std::optional<AppPaths> paths = PrepareEnvironment(system, prompts, CurrentSection::Delete);
    if (!paths)
        return 1;  // a start check failed; its message has been shown
    SetTerminationCleanup({{}, paths->picsFolder, paths->workFolder});
    CProgressDialog progress;
    CMainDialog window(std::move(*paths), {system, progress});
    QApplication::setWindowIcon(window.windowIcon());
    QObject::connect(&progress, &CProgressDialog::closeRequested, &window, &QWidget::close);
    QObject::disconnect(waiting);
    QObject::connect(&socket, &WindowSocket::filesHandedOver, &window, &CMainDialog::TakeFiles);
    window.show();
    std::vector<std::string> files = start.files;
    files.insert(files.end(), early.begin(), early.end());
    if (!files.empty())
        window.TakeFiles(files);
    const int status = QApplication::exec();
    // A worker may still be opening a run's result; it uses the window's ports until it ends.
    progress.WaitForWorker();
    return status;
}
