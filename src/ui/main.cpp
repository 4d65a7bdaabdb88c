// quillory: the window program. The start checks and settings.ini first, then the main window; the program
// ends when the window closes.

#include "app/PrepareEnvironment.h"
#include "platform/LinuxSystemInfo.h"
#include "progress/ProgressRunner.h"
#include "ui/CMainDialog.h"
#include "ui/QtUserPrompts.h"

#include <QApplication>

#include <cstdlib>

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
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quillory");

    LinuxSystemInfo system;
    QtUserPrompts prompts;
    std::optional<AppPaths> paths = PrepareEnvironment(system, prompts, CurrentSection::Delete);
    if (!paths)
        return 0;
    NoRuns progress;
    CMainDialog window(std::move(*paths), {system, progress});
    window.show();
    return QApplication::exec();
}
