#include "cli/CliEnvironment.h"

#include "app/PrepareEnvironment.h"
#include "platform/LinuxSystemInfo.h"

namespace quillory::cli {

std::optional<CliEnvironment> PrepareCliEnvironment(UserPrompts& prompts)
{
    std::optional<AppPaths> paths = PrepareEnvironment(LinuxSystemInfo(), prompts, CurrentSection::Keep);
    if (!paths)
        return std::nullopt;
    // The command line speaks the built-in English whatever language the window uses, as its own texts do, and
    // names its own options where the window's texts name a control.
    CliEnvironment environment {*paths, LanguageTable {{}, FrontEnd::commandLine}, {}};
    environment.kept.Load(environment.language);
    return environment;
}

}  // namespace quillory::cli
