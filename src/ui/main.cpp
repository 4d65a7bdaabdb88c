// quillory: the window program. The start checks and settings.ini first, then the main window; the program
// ends when the window closes.

#include "app/PrepareEnvironment.h"
#include "app/WindowArguments.h"
#include "platform/ChildSignals.h"
#include "platform/LinuxSystemInfo.h"
#include "progress/ProgressRunner.h"
#include "ui/CMainDialog.h"
#include "ui/QtUserPrompts.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

namespace {

using namespace quillory;

// Convert and Insert in DjVu are not connected to their buttons yet, so no run can start; the progress
// dialog takes this one's place when they are.
class NoRuns : public ProgressRunner {
public:
    void Run(const ProgressSetup&, std::function<void(ProgressWorkerSide&)>) override { std::abort(); }
};

}  // namespace

int main(int argc, char** argv)
{
    ResetChildSignal();
    if (std::optional<int> status = HandleWindowArguments({argv + 1, argv + argc}, std::cout, std::cerr))
        return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quillory");

    LinuxSystemInfo system;
    QtUserPrompts prompts;
    std::optional<AppPaths> paths = PrepareEnvironment(system, prompts, CurrentSection::Delete);
    if (!paths)
        return 0;
    NoRuns progress;
    CMainDialog window(std::move(*paths), {system, progress});
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
