#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

inline constexpr const char* kBuiltinLanguage = "english";

// The number of a language identifier: blanks, an optional sign, then "0x"/"0X" and hexadecimal digits,
// a leading "0" and octal digits, or decimal digits, up to the first character that does not fit.
long long LanguageIdentifierValue(std::string_view text);

// The base name of the first language file of the folder (ListLanguageFiles, which ends in '/') whose
// Language_Identifier_MSDN equals the user's language identifier; "english" when none does.
std::string FirstStartLanguage(const std::string& languagesFolder, std::uint16_t userLanguageId);

}  // namespace quillory
