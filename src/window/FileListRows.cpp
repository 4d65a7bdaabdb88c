#include "window/FileListRows.h"

#include "app/ActionButtons.h"
#include "convert/EntryValues.h"
#include "filelist/ListRows.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <vector>

namespace quillory {

namespace {

constexpr const char* kEllipsis = "\u2026";

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset where each character of `text` begins (a UTF-8 sequence counts as one character).
std::vector<std::size_t> CharacterStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsUtf8Continuation(text[i]))
            starts.push_back(i);
    }
    return starts;
}

}  // namespace

std::string DrawingText(const MainWindowState& state, int row)
{
    if (row < 0 || row >= state.files.Count())
        return {};
    const std::string& name = state.files.At(row).name;
    const bool own = IsInForce(state.settings().ReadString(kSectionCurrent, name));
    return RowLabel(row, name) + (own ? "1" : "0");
}

RowLook RowLookOf(const std::string& drawingText)
{
    if (drawingText.empty())
        return {};
    const char mark = drawingText.back();
    return {drawingText.substr(0, drawingText.size() - 1), mark >= '1' && mark <= '9', {}};
}

RowLook RowLookOf(const MainWindowState& state, int row)
{
    RowLook look = RowLookOf(DrawingText(state, row));
    if (row < 0 || row >= state.files.Count())
        return look;
    look.path = state.files.At(row).path;
    if (const auto note = state.pageNotes.find(look.path); note != state.pageNotes.end())
        look.note = note->second;
    return look;
}

ColumnWidths ListColumnWidths(int clientWidth, int numberWidth)
{
    const int number = std::clamp(numberWidth, 0, std::max(clientWidth, 0) / 2);
    return {std::max(clientWidth - number, 0), number};
}

namespace {

// The first and the last characters of `text` with an ellipsis between, as many as fit in `width` after
// `prefix`. The beginning keeps up to `minHead` characters; the end then keeps the extension (from the last
// dot) or half of what is kept, whichever is longer. Empty when not even one character fits.
std::string FitMiddle(
    const std::string& prefix, const std::string& text, int width, const TextMeasure& measure, std::size_t minHead)
{
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t length = starts.size();
    const std::size_t lastDot = text.rfind('.');
    const std::size_t extension = lastDot == std::string::npos
        ? 0
        : length - static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), lastDot) - starts.begin());
    auto at = [&](std::size_t character) { return character < length ? starts[character] : text.size(); };
    // The first n - tail and the last tail characters of n kept.
    auto kept = [&](std::size_t n) {
        const std::size_t tail = std::min(std::max(extension, n / 2), n - std::min(minHead, n - 1));
        return prefix + text.substr(0, at(n - tail)) + kEllipsis + text.substr(at(length - tail));
    };
    for (std::size_t n = length - 1; n > 1; --n)
        if (std::string fitted = kept(n); measure(fitted) <= width)
            return fitted;
    std::string one = prefix + text.substr(0, at(1)) + kEllipsis;
    return measure(one) <= width ? one : std::string();
}

// Where a name's page digits are, in characters: the last run of digits before the name's first dot (or, when that
// part has none, before its last dot); empty (begin == end) when there is none.
struct DigitRun {
    std::size_t begin = 0;
    std::size_t end = 0;
};
DigitRun PageDigits(const std::string& text, const std::vector<std::size_t>& starts, std::size_t beforeCharacter)
{
    auto isDigit
        = [&](std::size_t character) { return text[starts[character]] >= '0' && text[starts[character]] <= '9'; };
    for (std::size_t end = beforeCharacter; end > 0; --end) {
        if (!isDigit(end - 1))
            continue;
        std::size_t begin = end - 1;
        while (begin > 0 && isDigit(begin - 1))
            --begin;
        return {begin, end};
    }
    return {};
}

// `name` shortened in its middle so that its page digits and its extension stay: first the part between them
// goes (".sep" of "p012.sep.tif"), then the start before the digits, then the part between them too, and where
// even that is too wide, the extension; the shapes in that order, each as long as fits in `width` after
// `prefix`. Empty when the name has no page digits or none of these shapes fits.
std::string FitAroundPageDigits(
    const std::string& prefix, const std::string& name, int width, const TextMeasure& measure)
{
    const std::vector<std::size_t> starts = CharacterStarts(name);
    const std::size_t length = starts.size();
    auto characterOf = [&](std::size_t byte) {
        return static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), byte) - starts.begin());
    };
    const std::size_t firstDot = name.find('.');
    const std::size_t lastDot = name.rfind('.');
    DigitRun digits = PageDigits(name, starts, firstDot == std::string::npos ? length : characterOf(firstDot));
    if (digits.begin == digits.end && lastDot != std::string::npos)
        digits = PageDigits(name, starts, characterOf(lastDot));
    if (digits.begin == digits.end)
        return {};
    const std::size_t extension = lastDot == std::string::npos ? length : std::max(characterOf(lastDot), digits.end);
    auto part = [&](std::size_t from, std::size_t to) {
        const std::size_t end = to < length ? starts[to] : name.size();
        return from < to ? name.substr(starts[from], end - starts[from]) : std::string();
    };
    const std::string tail = part(extension, length);
    const std::string digitText = part(digits.begin, digits.end);
    std::vector<std::string> shapes;
    for (std::size_t kept = extension - digits.end; kept-- > 0;)  // the middle's start, then its extension
        shapes.push_back(part(0, digits.end + kept) + kEllipsis + tail);
    for (std::size_t head = digits.begin; head-- > 1;)  // the name's start, then all from the digits on
        shapes.push_back(part(0, head) + kEllipsis + part(digits.begin, length));
    for (std::size_t head = digits.begin; head-- > 1;)
        shapes.push_back(part(0, head) + kEllipsis + digitText + kEllipsis + tail);
    shapes.push_back((digits.begin > 0 ? std::string(kEllipsis) : "") + digitText + kEllipsis + tail);
    shapes.push_back(digitText + kEllipsis + tail);
    if (!tail.empty()) {  // too narrow for both: the digits
        shapes.push_back(part(0, digits.end) + kEllipsis);
        shapes.push_back(digitText + kEllipsis);
    }
    for (const std::string& shape : shapes)
        if (measure(prefix + shape) <= width)
            return prefix + shape;
    return {};
}

// The length of a row label's number ("12.  "), 0 when the text does not begin with one.
std::size_t NumberPrefixLength(const std::string& text)
{
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits >= text.size() || text[digits] != '.')
        return 0;
    std::size_t end = digits + 1;
    while (end < text.size() && text[end] == ' ')
        ++end;
    return end < text.size() ? end : 0;
}

}  // namespace

std::string FitText(const std::string& text, int width, const TextMeasure& measure)
{
    if (text.empty() || measure(text) <= width)
        return text;
    // A row's number stays whole, and its name is shortened in its middle, keeping its page digits and its
    // extension, else its start.
    constexpr std::size_t kNameHead = 3;
    if (const std::size_t prefix = NumberPrefixLength(text); prefix != 0) {
        if (std::string fitted = FitAroundPageDigits(text.substr(0, prefix), text.substr(prefix), width, measure);
            !fitted.empty())
            return fitted;
        if (std::string fitted = FitMiddle(text.substr(0, prefix), text.substr(prefix), width, measure, kNameHead);
            !fitted.empty())
            return fitted;
        if (std::string number = text.substr(0, text.find('.')) + kEllipsis; measure(number) <= width)
            return number;
    }
    std::string fitted = FitMiddle({}, text, width, measure, 1);
    if (fitted.empty())  // not even one character fits: one all the same
        fitted = text.substr(0, CharacterStarts(text).size() > 1 ? CharacterStarts(text)[1] : text.size()) + kEllipsis;
    return fitted;
}

CellEdit CellEditOf(const std::string& text)
{
    if (text.empty() || LeadingInteger(text) < 0)
        return CellEdit::Ignored;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return CellEdit::NotNumeric;
    return CellEdit::Accepted;
}

CellEdit OnEndCellEdit(MainWindowState& state, int row, int column, const std::string& text)
{
    const CellEdit outcome = CellEditOf(text);
    if (outcome == CellEdit::NotNumeric)
        state.prompts.ShowMessage(state.kept.Get(texts::STRING_NON_NUMERIC));
    if (outcome == CellEdit::Accepted) {
        if (column == 1) {
            state.rows.SetNumberText(row, text);
            UpdateActionButtons(state);  // a pic made for another page waits for its Convert or Current
        }
        state.rows.Deselect(row);
    }
    return outcome;
}

}  // namespace quillory
