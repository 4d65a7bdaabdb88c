// quillory-cli view: the pics of the input list joined into view.djvu, as View does.

#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "app/XdgShell.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"
#include "cli/InputList.h"
#include "convert/ViewPics.h"

#include <algorithm>
#include <iostream>

namespace quillory::cli {

namespace {

int RunView(const std::vector<std::string>& args);

const CliCommand kView {"view",
    "view [--open] INPUT...   join the inputs' pics into view.djvu and print its path; "
    "--open opens it with the viewer of DjVu files",
    RunView};
const CommandRegistration kRegistration {kView};

int RunView(const std::vector<std::string>& args)
{
    if (HandleHelp(kView, args))
        return kExitDone;
    std::vector<std::string> inputs = args;
    auto open = std::find(inputs.begin(), inputs.end(), "--open");
    const bool opening = open != inputs.end();
    if (opening)
        inputs.erase(open);

    StderrPrompts prompts;
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    const AppPaths& paths = environment->paths;
    InputList list = BuildInputList(kView, inputs, SettingsStore(paths.settingsPath));
    if (list.status != kExitDone)
        return list.status;

    const RunLock lock = LockWorkFolders(paths, environment->language, prompts);
    if (!lock)
        return kExitFailed;
    switch (BuildViewFile(paths, PicPathsOf(paths, list.files.entries()), prompts)) {
    case ViewFileResult::kEmptyList:
        prompts.ShowMessage("No input is accepted: there are no pics to join.");
        return kExitFailed;
    case ViewFileResult::kFailed:
        return kExitFailed;
    case ViewFileResult::kBuilt:
        break;
    }
    std::cout << ViewFilePath(paths) << std::endl;
    XdgShell shell;
    if (opening && !OpenViewFile(paths, environment->language, prompts, shell))
        return kExitFailed;
    return kExitDone;
}

}  // namespace

}  // namespace quillory::cli
