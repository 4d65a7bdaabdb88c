/*
 * Resolves a text from the language file when a path is set and otherwise from the built-in
 * English, where the command line's own wording takes precedence for that front end.
 */
#include "i18n/LanguageTable.h"

#include "i18n/BuiltinTexts.h"
#include "i18n/CommandLineTexts.h"
#include "settings/SettingsStore.h"

namespace quillory {

std::string LanguageTable::LocalizedText(const std::string& section, std::string_view key, int builtinNumber) const
{
    if (languageFilePath.empty())
        return BuiltinTextOf(builtinNumber);
    return ReadString(languageFilePath, section, std::string(key));
}

std::string LanguageTable::LocalizedText(const TextKey& text) const
{
    return LocalizedText(kSectionDialogMain, text.key, text.number);
}

std::string LanguageTable::AddedText(const TextKey& text, const std::string& section) const
{
    std::string localized = LocalizedText(section, text.key, text.number);
    // An empty value counts as missing, so a language file cannot blank such a text.
    return localized.empty() ? BuiltinTextOf(text.number) : localized;
}

std::string LanguageTable::BuiltinTextOf(int builtinNumber) const
{
    // For the command line, 2254 gets its FILE=PAGE wording, while 1156 has no entry there and
    // falls through to BuiltinText.
    const std::string_view own = frontEnd == FrontEnd::commandLine ? CommandLineText(builtinNumber) : "";
    return std::string(own.empty() ? BuiltinText(builtinNumber) : own);
}

}  // namespace quillory
