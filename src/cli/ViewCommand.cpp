// quillory-cli view: the pics of the input list joined into view.djvu, as View does.

#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "app/XdgShell.h"
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/InputList.h"
#include "cli/InterruptWatch.h"
#include "cli/QuitAtOnce.h"
#include "convert/ViewPics.h"

#include <iostream>

namespace quillory::cli {

namespace {

// Declared ahead because kView stores a pointer to RunView, while RunView in turn passes kView to
// its helpers.
int RunView(const std::vector<std::string>& args);

const CliCommand kView {"view", "[OPTION]... INPUT...",
    "Join the pics of the inputs, in list order, into tmp/images/view.djvu and print its path.",
    {
        {"--open", "",
            "open view.djvu with the desktop's viewer of DjVu files (without a viewer: a message, and the "
            "status stays)"},
    },
    "", "quillory-cli view --open ~/scans/book", RunView};
// Must stay below kView: objects at namespace scope in one source file are initialised in the
// order of their definitions, so kView is complete when it is handed over here.
const CommandRegistration kRegistration {kView};

int RunView(const std::vector<std::string>& args)
{
    int status = kExitDone;
    // When nothing comes back, the exit status is the one ReadCommandLine left in `status`, not
    // necessarily kExitDone.
    std::optional<CliArguments> parsed = ReadCommandLine(kView, args, status);
    if (!parsed)
        return status;

    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    const AppPaths& paths = environment->paths;
    InputList list = BuildInputList(kView, parsed->operands, SettingsStore(paths.settingsPath));
    if (list.status != kExitDone)
        return list.status;

    // Held until RunView returns, so the lock covers the join and, with --open, the call that
    // opens the viewer.
    const RunLock lock = LockWorkFolders(paths, environment->language, prompts);
    if (!lock)
        return kExitFailed;
    {
        // The join cannot be cancelled: Ctrl-C ends djvm and the view file it was writing at once.
        const QuitCleanup cleanup {{ViewFilePath(paths)}, {}, {}};
        // Both handlers hold `cleanup` by reference, so it is declared first and outlives the
        // watch. The first handler ends with kExitQuit, the second with the status it is given.
        // The block ends the watch before the path is printed.
        InterruptWatch interrupts(
            [&] { QuitAtOnce(cleanup, kExitQuit); }, [&](int quitStatus) { QuitAtOnce(cleanup, quitStatus); });
        if (BuildViewFile(paths, environment->language, PicPathsOf(paths, list.files.entries()), prompts)
            != ViewFileResult::kBuilt)
            return kExitFailed;
    }
    // Printed only after a successful join, and flushed by std::endl, so a reader of stdout has
    // the path before the viewer is opened.
    std::cout << ViewFilePath(paths) << std::endl;
    XdgShell shell;
    if (parsed->Has("--open"))
        OpenViewFile(paths, environment->language, prompts, shell);  // without a viewer: its message alone
    return kExitDone;
}

}  // namespace

}  // namespace quillory::cli
