#pragma once

#include <optional>
#include <string_view>

namespace quillory {

// The number at the start of a text, as settings, "#" cells, option values and dump fields are read:
// leading blanks skipped, an optional '+' or '-', then decimal digits up to the first other character.
// No digits give 0; a number beyond the int range stops at its limit.
int LeadingInteger(std::string_view text);

// A whole number from `low` to `high` written in decimal digits only, as command-line values are checked:
// no blank, no sign, nothing after the digits. Nothing otherwise.
std::optional<int> WholeNumber(std::string_view text, int low, int high);

}  // namespace quillory
