#include "app/FirstStartLanguage.h"

#include "filelist/PathHelpers.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <filesystem>

namespace quillory {

namespace {

namespace fs = std::filesystem;

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

bool IsLanguageFileName(const std::string& name)
{
    return !name.starts_with('.') && name.find('.') != std::string::npos && ExtensionOf(name) == "ini";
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
    if (text.substr(i).starts_with("0x") || text.substr(i).starts_with("0X")) {
        base = 16;
        i += 2;
    } else if (text.substr(i).starts_with('0')) {
        base = 8;
    }
    long long number = 0;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i)
        number = std::min(number * base + DigitValue(text[i]), kCeiling);
    return negative ? -number : number;
}

std::string FirstStartLanguage(const std::string& languagesFolder, std::uint16_t userLanguageId)
{
    std::error_code error;
    for (fs::directory_iterator it(languagesFolder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (it->is_directory(error) || !IsLanguageFileName(name))
            continue;
        std::string identifier = ReadString(it->path().string(), kSectionGeneral, "Language_Identifier_MSDN");
        if (!identifier.empty() && LanguageIdentifierValue(identifier) == userLanguageId)
            return BaseNameOf(name);
    }
    return kBuiltinLanguage;
}

}  // namespace quillory
