/*
 * Turns decimal text into an int by two rules: LeadingInteger takes the digits it finds and
 * clamps, while WholeNumber accepts the entire text or nothing.
 */
#include "settings/NumberRule.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace quillory {

int LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // One more than INT_MAX, the magnitude of INT_MIN. Capping at each digit keeps the product
    // within long long however many digits follow.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = std::min(number * 10 + (text[i] - '0'), kLimit);
    // "-2147483648" stays exact, while "2147483648" becomes 2147483647.
    return static_cast<int>(negative ? -number : std::min(number, kLimit - 1));
}

std::optional<int> WholeNumber(std::string_view text, int low, int high)
{
    // from_chars alone would accept a minus sign and stop quietly at the first non-digit, as in
    // "12x".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || number < low || number > high)  // beyond the int range
        return std::nullopt;
    return number;
}

}  // namespace quillory
