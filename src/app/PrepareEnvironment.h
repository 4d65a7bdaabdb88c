#pragma once

#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"
#include "platform/SystemInfo.h"
#include "platform/UserPrompts.h"

#include <optional>
#include <string>

namespace quillory {

// What the start does with the per-file parameters of the previous run: the window deletes them,
// the command line keeps them for its next command.
enum class CurrentSection { Delete, Keep };

// The folder of the running executable, absolute, with a final separator.
std::string ProgramFolderOf(const std::string& modulePath);

// The language that the setting Language names (the built-in texts for "english", none or a missing file).
LanguageTable LanguageOfSettings(const AppPaths& paths);

// The start: the four checks of the program folder, the user's folders of an installed program folder
// (FolderLayout.h; neither can be made: a failed check), the first-start preparation of settings.ini, section
// Current and the defaults of section General. A settings.ini that cannot be written is held in memory, and in
// the user's folders a warning names its folder. Nothing when a check failed; its message has then been shown,
// and the program is to end.
std::optional<AppPaths> PrepareEnvironment(
    const SystemInfo& system, UserPrompts& prompts, CurrentSection current = CurrentSection::Delete);

}  // namespace quillory
