#include "platform/LocaleLanguageId.h"

#include <array>

namespace quillory {

namespace {

struct LocaleLanguage {
    std::string_view language;
    std::string_view country;  // empty: the language's primary form
    std::uint16_t id;
};

// Windows identifiers: sublanguage << 10 | primary language.
constexpr std::array kLocaleLanguages = {
    LocaleLanguage{"af", "", 0x0436},    LocaleLanguage{"ar", "", 0x0401},    LocaleLanguage{"ar", "EG", 0x0C01},
    LocaleLanguage{"ar", "IQ", 0x0801},  LocaleLanguage{"ar", "AE", 0x3801},  LocaleLanguage{"ar", "MA", 0x1801},
    LocaleLanguage{"az", "", 0x042C},    LocaleLanguage{"be", "", 0x0423},    LocaleLanguage{"bg", "", 0x0402},
    LocaleLanguage{"bn", "", 0x0445},    LocaleLanguage{"bn", "BD", 0x0845},  LocaleLanguage{"bs", "", 0x141A},
    LocaleLanguage{"ca", "", 0x0403},    LocaleLanguage{"cs", "", 0x0405},    LocaleLanguage{"cy", "", 0x0452},
    LocaleLanguage{"da", "", 0x0406},    LocaleLanguage{"de", "", 0x0407},    LocaleLanguage{"de", "CH", 0x0807},
    LocaleLanguage{"de", "AT", 0x0C07},  LocaleLanguage{"de", "LU", 0x1007},  LocaleLanguage{"de", "LI", 0x1407},
    LocaleLanguage{"el", "", 0x0408},    LocaleLanguage{"en", "", 0x0409},    LocaleLanguage{"en", "GB", 0x0809},
    LocaleLanguage{"en", "AU", 0x0C09},  LocaleLanguage{"en", "CA", 0x1009},  LocaleLanguage{"en", "NZ", 0x1409},
    LocaleLanguage{"en", "IE", 0x1809},  LocaleLanguage{"en", "ZA", 0x1C09},  LocaleLanguage{"en", "IN", 0x4009},
    LocaleLanguage{"en", "SG", 0x4809},  LocaleLanguage{"es", "", 0x0C0A},    LocaleLanguage{"es", "MX", 0x080A},
    LocaleLanguage{"es", "AR", 0x2C0A},  LocaleLanguage{"es", "CL", 0x340A},  LocaleLanguage{"es", "CO", 0x240A},
    LocaleLanguage{"es", "PE", 0x280A},  LocaleLanguage{"es", "VE", 0x200A},  LocaleLanguage{"es", "US", 0x540A},
    LocaleLanguage{"et", "", 0x0425},    LocaleLanguage{"eu", "", 0x042D},    LocaleLanguage{"fa", "", 0x0429},
    LocaleLanguage{"fi", "", 0x040B},    LocaleLanguage{"fr", "", 0x040C},    LocaleLanguage{"fr", "BE", 0x080C},
    LocaleLanguage{"fr", "CA", 0x0C0C},  LocaleLanguage{"fr", "CH", 0x100C},  LocaleLanguage{"fr", "LU", 0x140C},
    LocaleLanguage{"ga", "", 0x083C},    LocaleLanguage{"gl", "", 0x0456},    LocaleLanguage{"he", "", 0x040D},
    LocaleLanguage{"hi", "", 0x0439},    LocaleLanguage{"hr", "", 0x041A},    LocaleLanguage{"hu", "", 0x040E},
    LocaleLanguage{"hy", "", 0x042B},    LocaleLanguage{"id", "", 0x0421},    LocaleLanguage{"is", "", 0x040F},
    LocaleLanguage{"it", "", 0x0410},    LocaleLanguage{"it", "CH", 0x0810},  LocaleLanguage{"ja", "", 0x0411},
    LocaleLanguage{"ka", "", 0x0437},    LocaleLanguage{"kk", "", 0x043F},    LocaleLanguage{"ko", "", 0x0412},
    LocaleLanguage{"ky", "", 0x0440},    LocaleLanguage{"lt", "", 0x0427},    LocaleLanguage{"lv", "", 0x0426},
    LocaleLanguage{"mk", "", 0x042F},    LocaleLanguage{"mn", "", 0x0450},    LocaleLanguage{"ms", "", 0x043E},
    LocaleLanguage{"nb", "", 0x0414},    LocaleLanguage{"nl", "", 0x0413},    LocaleLanguage{"nl", "BE", 0x0813},
    LocaleLanguage{"nn", "", 0x0814},    LocaleLanguage{"no", "", 0x0414},    LocaleLanguage{"pl", "", 0x0415},
    LocaleLanguage{"pt", "", 0x0416},    LocaleLanguage{"pt", "PT", 0x0816},  LocaleLanguage{"ro", "", 0x0418},
    LocaleLanguage{"ru", "", 0x0419},    LocaleLanguage{"sk", "", 0x041B},    LocaleLanguage{"sl", "", 0x0424},
    LocaleLanguage{"sq", "", 0x041C},    LocaleLanguage{"sr", "", 0x281A},    LocaleLanguage{"sv", "", 0x041D},
    LocaleLanguage{"sv", "FI", 0x081D},  LocaleLanguage{"ta", "", 0x0449},    LocaleLanguage{"th", "", 0x041E},
    LocaleLanguage{"tr", "", 0x041F},    LocaleLanguage{"tt", "", 0x0444},    LocaleLanguage{"uk", "", 0x0422},
    LocaleLanguage{"ur", "", 0x0420},    LocaleLanguage{"uz", "", 0x0443},    LocaleLanguage{"vi", "", 0x042A},
    LocaleLanguage{"zh", "", 0x0804},    LocaleLanguage{"zh", "TW", 0x0404},  LocaleLanguage{"zh", "HK", 0x0C04},
    LocaleLanguage{"zh", "SG", 0x1004},  LocaleLanguage{"zh", "MO", 0x1404},
};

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
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

std::uint16_t LanguageIdOfLocale(std::string_view locale)
{
    // language[_COUNTRY][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    auto underscore = locale.find('_');
    std::string language = ChangedCase(locale.substr(0, underscore), false);
    std::string country = underscore == std::string_view::npos ? "" : ChangedCase(locale.substr(underscore + 1), true);

    const LocaleLanguage* primary = nullptr;
    for (const auto& entry : kLocaleLanguages) {
        if (entry.language != language)
            continue;
        if (entry.country == country)
            return entry.id;
        if (entry.country.empty())
            primary = &entry;
    }
    return primary ? primary->id : kLanguageIdEnglishUs;
}

}  // namespace quillory
