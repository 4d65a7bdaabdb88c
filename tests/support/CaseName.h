#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace quillory::testing {

// A name GoogleTest takes for a case of a parameterised test, made from its description: letters and digits
// stay, each run of other characters becomes one '_', none at either end; "empty" when nothing is left.
inline std::string CaseName(std::string_view description)
{
    std::string name;
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "empty" : name;
}

}  // namespace quillory::testing
