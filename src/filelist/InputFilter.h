#pragma once

#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"
#include "settings/SettingsStore.h"

#include <string>

namespace quillory {

// The file-type list of the input file dialogs for the naming rule in force: choices of the form
// "description|pattern;pattern|", the first shown at first; empty when the rule offers no choice.
std::string BuildInputFilter(const SettingsStore& settings, const LanguageTable& language, const KeptTexts& kept);

// The same choices as a Qt name filter: "description (pattern pattern);;...". A parenthesised pattern list
// at the end of a description is replaced by the choice's patterns, where Qt looks for them.
std::string QtNameFilterOf(const std::string& filter);

}  // namespace quillory
