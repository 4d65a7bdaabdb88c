#pragma once

#include <string_view>

namespace quillory {

// The built-in English text of a string-table number; empty for an unknown number.
std::string_view BuiltinText(int number);

}  // namespace quillory
