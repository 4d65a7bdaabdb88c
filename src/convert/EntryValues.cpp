/*
 * Converts an entry's colon-separated text to numbers and back. Reading is tolerant and writing is
 * strict, so a short or damaged text becomes a full five-field one once SetEntryMarker has
 * rewritten it.
 */
#include "convert/EntryValues.h"

#include <array>
#include <charconv>
#include <string_view>

namespace quillory {

namespace {

// Leading blanks, an optional sign, then the digits up to the first non-digit; no digits give 0.
int FieldNumber(std::string_view field)
{
    std::size_t start = field.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    field.remove_prefix(start);
    // from_chars accepts a minus sign but not a plus, so the plus is removed first. A field
    // without digits, or too large for an int, leaves the number at 0.
    if (field.front() == '+')
        field.remove_prefix(1);
    int number = 0;
    std::from_chars(field.data(), field.data() + field.size(), number);
    return number;
}

}  // namespace

EntryValue ParseEntryValue(const std::string& text)
{
    std::array<int, 4> fields {};
    std::string_view rest = text;
    for (int& field : fields) {
        std::size_t separator = rest.find(':');
        field = FieldNumber(rest.substr(0, separator));
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }

    EntryValue value {fields[0], fields[1], fields[2], fields[3]};
    if (!text.empty()) {
        char last = text.back();
        // The marker is taken from the end of the text, not from a fifth field: "1:0:3" gives
        // slider 0 and marker 3.
        value.marker = last >= '0' && last <= '9' ? last - '0' : 0;
    }
    return value;
}

bool IsInForce(const std::string& text)
{
    return ParseEntryValue(text).marker == kMarkerInForce;
}

std::string FormatEntryValue(const EntryValue& value)
{
    return std::to_string(value.bsfCheck) + ":" + std::to_string(value.qualityCheck) + ":"
        + std::to_string(value.comboIndex) + ":" + std::to_string(value.sliderPosition) + ":"
        + std::to_string(value.marker);
}

std::string SetEntryMarker(const std::string& text, int marker)
{
    // Parsing and formatting an empty text would turn an entry without parameters into one with
    // four zeros.
    if (text.empty())
        return text;
    EntryValue value = ParseEntryValue(text);
    value.marker = marker;
    return FormatEntryValue(value);
}

}  // namespace quillory
