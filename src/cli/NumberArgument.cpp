/*
 * Reads a short decimal number and accepts it only within the caller's bounds.
 */
#include "cli/NumberArgument.h"

#include <algorithm>

namespace quillory::cli {

std::optional<int> NumberIn(const std::string& text, int low, int high)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Four digits at most keep std::stoi from overflowing; "0012" gives 12, but "00012" is
    // refused.
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    int number = std::stoi(text);
    return number >= low && number <= high ? std::optional<int>(number) : std::nullopt;
}

}  // namespace quillory::cli
