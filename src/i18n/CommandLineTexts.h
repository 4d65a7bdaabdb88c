#pragma once

#include <string_view>

namespace quillory {

// The command line's wording of a built-in text whose window wording names a control of the window (Source,
// Dest, Options, the "#" cell, the buttons): the option or argument of quillory-cli that does the same. Empty
// for a number whose built-in text serves both front ends.
std::string_view CommandLineText(int number);

}  // namespace quillory
