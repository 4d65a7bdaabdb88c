/*
 * Picks the interface language for a first start by comparing the identifier in each language file
 * with the user's. The identifier is text in decimal, octal or hexadecimal and is turned into a
 * number first.
 */
#include "app/FirstStartLanguage.h"

#include "i18n/LanguageFiles.h"
#include "settings/SettingsStore.h"

#include <algorithm>

namespace quillory {

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above every base used, so that any other character ends the number.
    return 99;
}

}  // namespace

long long LanguageIdentifierValue(std::string_view text)
{
    constexpr long long kCeiling = 1LL << 40;  // far above any identifier; keeps the sum from overflowing
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    int base = 10;
    // "0x0419" gives 1049, and so does "1049". "0419" is read as octal and stops at the 9, which
    // gives 33.
    if (text.substr(i).starts_with("0x") || text.substr(i).starts_with("0X")) {
        base = 16;
        i += 2;
    } else if (text.substr(i).starts_with('0')) {
        base = 8;
    }
    long long number = 0;
    // The cap is applied at each digit, so the product stays below 2 to the power 45 however long
    // the text is.
    for (; i < text.size() && DigitValue(text[i]) < base; ++i)
        number = std::min(number * base + DigitValue(text[i]), kCeiling);
    return negative ? -number : number;
}

std::string FirstStartLanguage(const std::string& languagesFolder, std::uint16_t userLanguageId)
{
    for (const auto& file : ListLanguageFiles(languagesFolder)) {
        std::string identifier = ReadString(file.path, kSectionGeneral, "Language_Identifier_MSDN");
        // An empty identifier would read as 0, so it is ruled out before the comparison.
        if (!identifier.empty() && LanguageIdentifierValue(identifier) == userLanguageId)
            return file.baseName;
    }
    return kBuiltinLanguage;
}

}  // namespace quillory
