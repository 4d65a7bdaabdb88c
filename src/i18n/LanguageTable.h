#pragma once

#include "i18n/TextKeys.h"

#include <string>

namespace quillory {

inline constexpr const char* kSectionDialogMain = "DialogMain";
inline constexpr const char* kSectionDialogOptions = "DialogOptions";

// Whose words the built-in texts use where the window's name one of its controls (CommandLineTexts.h).
enum class FrontEnd { window, commandLine };

// The language in use: the path of its language file, empty while the built-in English texts are in use.
class LanguageTable {
public:
    std::string languageFilePath;
    FrontEnd frontEnd = FrontEnd::window;

    // The built-in text `builtinNumber` when no language file is in use, else the file's value (empty when missing).
    std::string LocalizedText(const std::string& section, std::string_view key, int builtinNumber) const;
    // The same for a key of section DialogMain.
    std::string LocalizedText(const TextKey& text) const;
    // A text that language files may lack (a key added since the first of them): the file's value, or the
    // built-in text when the file has none.
    std::string AddedText(const TextKey& text, const std::string& section = kSectionDialogMain) const;
    // The built-in English text of a number in the words of the front end.
    std::string BuiltinTextOf(int builtinNumber) const;
};

}  // namespace quillory
