#include "cli/CliEnvironment.h"

#include "app/FirstStartLanguage.h"
#include "app/PrepareEnvironment.h"
#include "i18n/LanguageFiles.h"
#include "platform/LinuxSystemInfo.h"
#include "settings/SettingsStore.h"

namespace quillory::cli {

std::optional<CliEnvironment> PrepareCliEnvironment(UserPrompts& prompts)
{
    std::optional<AppPaths> paths = PrepareEnvironment(LinuxSystemInfo(), prompts, CurrentSection::Keep);
    if (!paths)
        return std::nullopt;
    CliEnvironment environment {*paths, {}, {}};
    std::string name = ReadString(paths->settingsPath, kSectionGeneral, "Language");
    if (!name.empty() && name != kBuiltinLanguage)
        environment.language.languageFilePath = FindLanguageFile(paths->languagesFolder, name);
    environment.kept.Load(environment.language);
    return environment;
}

}  // namespace quillory::cli
