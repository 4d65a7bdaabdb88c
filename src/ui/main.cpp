// quillory: the window program. The start checks and settings.ini first, then the main window; the program
// ends when the window closes.

#include "app/DisplayCheck.h"
#include "app/EndAtOnce.h"
#include "app/PrepareEnvironment.h"
#include "app/WindowArguments.h"
#include "platform/ChildSignals.h"
#include "platform/LinuxSystemInfo.h"
#include "ui/CMainDialog.h"
#include "ui/CProgressDialog.h"
#include "ui/QtUserPrompts.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

using namespace quillory;

int main(int argc, char** argv)
{
    ResetChildSignal();
    // SIGTERM and SIGHUP end a run at once, as a second Ctrl-C ends one in a terminal, and close the window.
    EndAtOnceOnTermination();
    if (std::optional<int> status = HandleWindowArguments({argv + 1, argv + argc}, std::cout, std::cerr))
        return *status;
    if (std::optional<int> status = CheckForDisplay(std::getenv, std::cerr))
        return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quillory");

    LinuxSystemInfo system;
    QtUserPrompts prompts;
    std::optional<AppPaths> paths = PrepareEnvironment(system, prompts, CurrentSection::Delete);
    if (!paths)
        return 0;
    SetTerminationCleanup({{}, paths->picsFolder, paths->workFolder});
    CProgressDialog progress;
    CMainDialog window(std::move(*paths), {system, progress});
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    const int status = QApplication::exec();
    // A worker may still be opening a run's result; it uses the window's ports until it ends.
    progress.WaitForWorker();
    return status;
}
