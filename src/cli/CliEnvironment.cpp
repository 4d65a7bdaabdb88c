/*
 * Runs the shared preparation with section Current kept, then takes the language from the settings
 * and loads the kept texts with it; without paths it stops there.
 */
#include "cli/CliEnvironment.h"

#include "app/PrepareEnvironment.h"
#include "platform/LinuxSystemInfo.h"

namespace quillory::cli {

std::optional<CliEnvironment> PrepareCliEnvironment(UserPrompts& prompts)
{
    std::optional<AppPaths> paths = PrepareEnvironment(LinuxSystemInfo(), prompts, CurrentSection::Keep);
    if (!paths)
        return std::nullopt;
    CliEnvironment environment {*paths, LanguageOfSettings(*paths), {}};
    environment.kept.Load(environment.language);
    return environment;
}

}  // namespace quillory::cli
