/*
 * Turns the identifier stored in a language file into a locale name.
 */
#include "app/LanguageFileLocale.h"

#include "app/FirstStartLanguage.h"
#include "platform/LocaleLanguageId.h"
#include "settings/SettingsStore.h"

namespace quillory {

std::string LanguageFileLocale(const std::string& languageFilePath)
{
    if (languageFilePath.empty())
        return {};
    std::string identifier = ReadString(languageFilePath, kSectionGeneral, "Language_Identifier_MSDN");
    long long value = LanguageIdentifierValue(identifier);
    // The range is checked before the cast to 16 bits, which would otherwise turn 0x10419 into
    // 0x0419, a different language's identifier.
    if (identifier.empty() || value <= 0 || value > 0xFFFF)
        return {};
    return LocaleOfLanguageId(static_cast<std::uint16_t>(value));
}

}  // namespace quillory
