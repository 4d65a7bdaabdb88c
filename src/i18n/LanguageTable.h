#pragma once

#include "i18n/TextKeys.h"

#include <string>

namespace quillory {

inline constexpr const char* kSectionDialogMain = "DialogMain";
inline constexpr const char* kSectionDialogOptions = "DialogOptions";

// The language in use: the path of its language file, empty while the built-in English texts are in use.
class LanguageTable {
public:
    std::string languageFilePath;

    // The built-in text `builtinNumber` when no language file is in use, else the file's value (empty when missing).
    std::string LocalizedText(const std::string& section, std::string_view key, int builtinNumber) const;
    // The same for a key of section DialogMain.
    std::string LocalizedText(const TextKey& text) const;
    // A text that language files may lack (a key added since the first of them): the file's value, or the
    // built-in text when the file has none.
    std::string AddedText(const TextKey& text, const std::string& section = kSectionDialogMain) const;
};

}  // namespace quillory
