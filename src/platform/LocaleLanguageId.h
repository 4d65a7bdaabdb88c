#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

inline constexpr std::uint16_t kLanguageIdEnglishUs = 0x0409;

// The locale that names the user's language: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
std::string MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The Windows language identifier of a locale name such as "ru_RU.UTF-8" (0x0419). A language whose
// country is missing or not in the table takes its primary form; an unknown language, "C" and "POSIX"
// give 0x0409.
std::uint16_t LanguageIdOfLocale(std::string_view locale);

// The locale name of a Windows language identifier, the other way round: "ru" for 0x0419, "zh_TW" for 0x0404;
// an identifier not in the table takes the language of its primary language (its low ten bits), as 0x0819
// gives "ru"; empty when the table does not know that either.
std::string LocaleOfLanguageId(std::uint16_t id);

}  // namespace quillory
