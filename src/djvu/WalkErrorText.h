#pragma once

#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"

#include <string>

namespace quillory {

// A walk's error in the language in use: the walk's own refusals of a whole file (kEmptyFileError,
// kNotDjVuError) get their texts; the rest (DjVuLibre's words, a chunk's offsets) and the path stay as they are.
std::string WalkErrorText(const std::string& error, const LanguageTable& language);
std::string WalkErrorText(const std::string& error, const KeptTexts& kept);

}  // namespace quillory
