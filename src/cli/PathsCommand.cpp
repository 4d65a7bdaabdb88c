// quillory-cli paths: where the program folder, the settings and the work folders are.

#include "app/RunLock.h"
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/CliEnvironment.h"

#include <iostream>

namespace quillory::cli {

namespace {

int RunPaths(const std::vector<std::string>& args);

// The text after the empty option list explains why the printed folders differ between an
// installed program and one that runs from a folder of its own.
const CliCommand kPaths {"paths", "", "Print where the program folder, settings.ini and the work folders are.", {},
    "Folders:\n"
    "An installed program keeps the user's settings in $XDG_CONFIG_HOME/quillory/ (default ~/.config/quillory/) "
    "and the work folders in $XDG_CACHE_HOME/quillory/ (default ~/.cache/quillory/); a program folder of its own "
    "(the build folder, a copied folder) keeps both inside it.\n",
    "quillory-cli paths", RunPaths};
const CommandRegistration kRegistration {kPaths};

int RunPaths(const std::vector<std::string>& args)
{
    int status = kExitDone;
    std::optional<CliArguments> parsed = ReadCommandLine(kPaths, args, status);
    if (!parsed)
        return status;
    // Checked before the environment is prepared, so a stray operand is reported without that
    // work.
    if (!parsed->operands.empty())
        return UsageError(kPaths, "paths takes no arguments");
    StderrPrompts prompts;
    // The paths come out of this preparation, so they are the ones the other commands work with;
    // when it fails, no path is printed.
    std::optional<CliEnvironment> environment = PrepareCliEnvironment(prompts);
    if (!environment)
        return kExitStartCheckFailed;
    const AppPaths& paths = environment->paths;
    // The labels are padded to 18 characters, so the values line up; a longer label means padding
    // them all anew. The lock's name is appended without a separator, which relies on workFolder
    // ending in one.
    std::cout << "program folder:   " << paths.programFolder << "\n"
              << "help folder:      " << paths.helpFolder << "\n"
              << "languages folder: " << paths.languagesFolder << "\n"
              << "settings:         " << paths.settingsPath << "\n"
              << "work folders:     " << paths.workFolder << "\n"
              << "pics folder:      " << paths.picsFolder << "\n"
              << "split folder:     " << paths.splitFolder << "\n"
              << "run lock:         " << paths.workFolder << kRunLockFileName << "\n";
    return kExitDone;
}

}  // namespace

}  // namespace quillory::cli
