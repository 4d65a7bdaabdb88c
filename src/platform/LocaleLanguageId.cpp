/*
 * Translates between POSIX locale names and 16-bit Windows language ids with one table that is
 * searched in both directions. MessagesLocale picks the name from the environment values,
 * LanguageIdOfLocale turns a name into an id, and LocaleOfLanguageId goes back. Both searches
 * prefer an exact entry and otherwise use a more general one, so the order of the entries decides
 * some results on the way back.
 */
#include "platform/LocaleLanguageId.h"

namespace quillory {

namespace {

// Entries are compared exactly with case-changed input, so languages must be written in lower case
// and countries in upper case.
struct LocaleLanguage {
    std::string_view language;
    std::string_view country;  // empty: the language's primary form
    std::uint16_t id;
};

// Windows identifiers: sublanguage << 10 | primary language.
constexpr LocaleLanguage kLocaleLanguages[] = {{"af", "", 0x0436}, {"ar", "", 0x0401}, {"ar", "EG", 0x0C01},
    {"ar", "IQ", 0x0801}, {"ar", "AE", 0x3801}, {"ar", "MA", 0x1801}, {"az", "", 0x042C}, {"be", "", 0x0423},
    {"bg", "", 0x0402}, {"bn", "", 0x0445}, {"bn", "BD", 0x0845}, {"bs", "", 0x141A}, {"ca", "", 0x0403},
    {"cs", "", 0x0405}, {"cy", "", 0x0452}, {"da", "", 0x0406}, {"de", "", 0x0407}, {"de", "CH", 0x0807},
    {"de", "AT", 0x0C07}, {"de", "LU", 0x1007}, {"de", "LI", 0x1407}, {"el", "", 0x0408}, {"en", "", 0x0409},
    {"en", "GB", 0x0809}, {"en", "AU", 0x0C09}, {"en", "CA", 0x1009}, {"en", "NZ", 0x1409}, {"en", "IE", 0x1809},
    {"en", "ZA", 0x1C09}, {"en", "IN", 0x4009}, {"en", "SG", 0x4809}, {"es", "", 0x0C0A}, {"es", "MX", 0x080A},
    {"es", "AR", 0x2C0A}, {"es", "CL", 0x340A}, {"es", "CO", 0x240A}, {"es", "PE", 0x280A}, {"es", "VE", 0x200A},
    {"es", "US", 0x540A}, {"et", "", 0x0425}, {"eu", "", 0x042D}, {"fa", "", 0x0429}, {"fi", "", 0x040B},
    {"fr", "", 0x040C}, {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C}, {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C},
    {"ga", "", 0x083C}, {"gl", "", 0x0456}, {"he", "", 0x040D}, {"hi", "", 0x0439}, {"hr", "", 0x041A},
    {"hu", "", 0x040E}, {"hy", "", 0x042B}, {"id", "", 0x0421}, {"is", "", 0x040F}, {"it", "", 0x0410},
    {"it", "CH", 0x0810}, {"ja", "", 0x0411}, {"ka", "", 0x0437}, {"kk", "", 0x043F}, {"ko", "", 0x0412},
    {"ky", "", 0x0440}, {"lt", "", 0x0427}, {"lv", "", 0x0426}, {"mk", "", 0x042F}, {"mn", "", 0x0450},
    {"ms", "", 0x043E}, {"nb", "", 0x0414}, {"nl", "", 0x0413}, {"nl", "BE", 0x0813}, {"nn", "", 0x0814},
    {"no", "", 0x0414}, {"pl", "", 0x0415}, {"pt", "", 0x0416}, {"pt", "PT", 0x0816}, {"ro", "", 0x0418},
    {"ru", "", 0x0419}, {"sk", "", 0x041B}, {"sl", "", 0x0424}, {"sq", "", 0x041C}, {"sr", "", 0x281A},
    {"sv", "", 0x041D}, {"sv", "FI", 0x081D}, {"ta", "", 0x0449}, {"th", "", 0x041E}, {"tr", "", 0x041F},
    {"tt", "", 0x0444}, {"uk", "", 0x0422}, {"ur", "", 0x0420}, {"uz", "", 0x0443}, {"vi", "", 0x042A},
    {"zh", "", 0x0804}, {"zh", "TW", 0x0404}, {"zh", "HK", 0x0C04}, {"zh", "SG", 0x1004}, {"zh", "MO", 0x1404}};

// Changes ASCII letters only, so the process locale has no influence (Turkish rules treat i
// differently).
std::string ChangedCase(std::string_view text, bool upper)
{
    std::string changed(text);
    for (char& c : changed) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return changed;
}

}  // namespace

std::string MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    // An empty variable counts as unset: with LC_ALL empty and LC_MESSAGES de_AT, the result is
    // de_AT and LANG is not looked at.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

// "de_AT.UTF-8" is cut to "de_AT" and gives 0x0C07. "de_DE" has no entry of its own and gets the
// primary form, 0x0407. "C" matches no language and gives kLanguageIdEnglishUs.
std::uint16_t LanguageIdOfLocale(std::string_view locale)
{
    // language[_COUNTRY][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    auto underscore = locale.find('_');
    std::string language = ChangedCase(locale.substr(0, underscore), false);
    // The npos test is needed because npos + 1 wraps to 0, which would take the language itself as
    // the country.
    std::string country = underscore == std::string_view::npos ? "" : ChangedCase(locale.substr(underscore + 1), true);

    const LocaleLanguage* primary = nullptr;
    for (const auto& entry : kLocaleLanguages) {
        if (entry.language != language)
            continue;
        if (entry.country == country)
            return entry.id;
        // Only remembered, not returned, because an entry for the exact country may still follow.
        if (entry.country.empty())
            primary = &entry;
    }
    return primary ? primary->id : kLanguageIdEnglishUs;
}

std::string LocaleOfLanguageId(std::uint16_t id)
{
    // The low ten bits are the primary language: 0x0C07 and 0x0407 both give 0x0007.
    constexpr std::uint16_t kPrimaryBits = 0x03FF;
    const LocaleLanguage* primary = nullptr;
    for (const auto& entry : kLocaleLanguages) {
        // The first entry wins where two share an id: 0x0414 gives "nb", which stands before "no".
        if (entry.id == id)
            return std::string(entry.language) + (entry.country.empty() ? "" : "_" + std::string(entry.country));
        // Keeps the first relative while the search for the exact id goes on. 0x2001 is not in the
        // table, so it ends as "ar", without a country.
        if (primary == nullptr && (entry.id & kPrimaryBits) == (id & kPrimaryBits))
            primary = &entry;
    }
    // An id whose primary language is not in the table gives an empty string.
    return primary ? std::string(primary->language) : std::string();
}

}  // namespace quillory
