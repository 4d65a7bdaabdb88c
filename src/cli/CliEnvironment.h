#pragma once

#include "app/AppPaths.h"
#include "cli/StderrPrompts.h"
#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"
#include "platform/UserPrompts.h"

#include <optional>
#include <string>

namespace quillory::cli {

// The program folder of quillory-cli's own executable, prepared as the window prepares it (start
// checks, first-start preparation, defaults) except that section Current is kept, and the language
// named by the settings.
struct CliEnvironment {
    AppPaths paths;
    LanguageTable language;
    KeptTexts kept;
};

// Nothing when a start check failed; its message has then been shown through `prompts`, and the
// command ends with kExitStartCheckFailed.
std::optional<CliEnvironment> PrepareCliEnvironment(UserPrompts& prompts);

}  // namespace quillory::cli
