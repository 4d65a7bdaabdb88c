#pragma once

#include <string_view>

namespace quillory {

// The number at the start of a text, as settings, "#" cells, option values and dump fields are read:
// leading blanks skipped, an optional '+' or '-', then decimal digits up to the first other character.
// No digits give 0; a number beyond the int range stops at its limit.
int LeadingInteger(std::string_view text);

}  // namespace quillory
