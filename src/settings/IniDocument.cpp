/*
 * Splits INI text into classified lines and builds edited copies of the text from them.
 * SplitIniLines records each line's byte range, SectionsNamed and FindKey choose lines by name,
 * and the edits join slices of the old text with new pieces or leave lines out. Names and values
 * are views into the text passed in, so that text must outlive the lines. Lookups and key edits
 * use the first section of a name, whereas WithoutIniSection removes every one.
 */
#include "settings/IniDocument.h"

#include <functional>

namespace quillory {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c)
{
    // Only A to Z are folded; the bytes of a non-ASCII letter must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// The line end the file uses: that of its first line, "\n" when it has none.
std::string_view LineEndOf(std::string_view text)
{
    auto newline = text.find('\n');
    return (newline != kNone && newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

// The line end this very line has; empty only for a last line that stops without one.
std::string_view TerminatorOf(std::string_view text, const IniLine& line)
{
    std::string_view whole = text.substr(line.begin, line.end - line.begin);
    if (whole.ends_with("\r\n"))
        return "\r\n";
    return whole.ends_with('\n') ? "\n" : "";
}

// A section's lines: its header and the lines up to the next header.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::vector<SectionSpan> SectionsNamed(const std::vector<IniLine>& lines, std::string_view name)
{
    std::vector<SectionSpan> spans;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != IniLine::Kind::Section || !EqualNoCase(lines[i].name, name))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != IniLine::Kind::Section)
            ++end;
        spans.push_back({i, end});
    }
    return spans;
}

std::size_t FindKey(const std::vector<IniLine>& lines, SectionSpan span, std::string_view key)
{
    // The search starts below the header and stops at the first match, so of duplicate keys the
    // first one counts.
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        if (lines[i].kind == IniLine::Kind::Key && EqualNoCase(lines[i].name, key))
            return i;
    }
    return kNone;
}

std::string Concat(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (auto part : parts)
        text += part;
    return text;
}

// The text with `addition` at its end, on a line of its own.
std::string Appended(std::string_view text, std::string_view addition)
{
    // Without this check, adding to "a=1" would run the new text into that last line.
    bool openLastLine = !text.empty() && text.back() != '\n';
    return Concat({text, openLastLine ? LineEndOf(text) : "", addition});
}

std::string WithoutLines(
    std::string_view text, const std::vector<IniLine>& lines, const std::function<bool(std::size_t)>& dropped)
{
    std::string kept;
    kept.reserve(text.size());
    // The lines cover the text without gaps or overlaps, so joining the kept ones gives back their
    // exact bytes, line ends included.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!dropped(i))
            kept += text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    }
    return kept;
}

}  // namespace

std::vector<IniLine> SplitIniLines(std::string_view text)
{
    std::vector<IniLine> lines;
    bool inSection = false;
    for (std::size_t begin = 0; begin < text.size();) {
        auto newline = text.find('\n', begin);
        // The range takes in the '\n'; a last line without one ends at the end of the text.
        std::size_t end = newline == kNone ? text.size() : newline + 1;
        std::string_view content = text.substr(begin, end - begin);
        // The byte order mark is skipped only for classifying, since a header behind it would not
        // begin with '['. The line still begins at 0, so edits keep the mark.
        if (begin == 0 && content.starts_with(kByteOrderMark))
            content.remove_prefix(kByteOrderMark.size());
        std::string_view trimmed = Trim(content);

        IniLine line {IniLine::Kind::Other, begin, end, {}, {}};
        if (trimmed.starts_with('[') && trimmed.find(']') != kNone) {
            line.kind = IniLine::Kind::Section;
            // The last ']' closes the name and what follows it is ignored: "[General] x" gives
            // "General", and "[a]b]" gives "a]b".
            line.name = Trim(trimmed.substr(1, trimmed.rfind(']') - 1));
            inSection = true;
        } else if (inSection && !trimmed.empty() && !trimmed.starts_with(';')) {
            line.kind = IniLine::Kind::Key;
            auto equals = trimmed.find('=');
            // The first '=' separates, so "a = b=c" gives "a" and "b=c". Without one, substr(0,
            // npos) takes the whole line as the name and the value stays empty.
            line.name = Trim(trimmed.substr(0, equals));
            if (equals != kNone)
                line.value = Trim(trimmed.substr(equals + 1));
        }
        lines.push_back(line);
        begin = end;
    }
    return lines;
}

std::string_view FindIniValue(std::string_view text, std::string_view section, std::string_view key)
{
    auto lines = SplitIniLines(text);
    auto spans = SectionsNamed(lines, Trim(section));
    if (spans.empty())
        return {};
    // A key that stands only in a later section of the same name is not found.
    auto found = FindKey(lines, spans.front(), Trim(key));
    return found == kNone ? std::string_view {} : lines[found].value;
}

bool IsWritableIniKey(std::string_view key)
{
    key = Trim(key);
    // Each refused form would be read differently by SplitIniLines: ";a" as a comment, "a=b" as
    // key "a", and a key beginning with '[' possibly as a header.
    return !key.empty() && key.find_first_of("=\r\n") == kNone && !key.starts_with(';') && !key.starts_with('[');
}

bool IsWritableIniSection(std::string_view section)
{
    section = Trim(section);
    return !section.empty() && section.find_first_of("]\r\n") == kNone;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsWritableIniKey(key) || !IsWritableIniSection(section))
        return std::string(text);
    // A line break inside the value would start a new line in the file; when there is none, npos
    // keeps the whole value.
    value = value.substr(0, value.find_first_of("\r\n"));
    section = Trim(section);
    key = Trim(key);
    std::string_view eol = LineEndOf(text);
    auto lines = SplitIniLines(text);
    auto spans = SectionsNamed(lines, section);
    if (spans.empty())
        return Appended(text, Concat({"[", section, "]", eol, key, "=", value, eol}));

    SectionSpan span = spans.front();
    if (auto found = FindKey(lines, span, key); found != kNone) {
        const IniLine& old = lines[found];
        // The key keeps the file's spelling and the line its own line end, but blanks around the
        // name and '=' go: setting "width" to 7 turns "Width = 5\r\n" into "Width=7\r\n".
        return Concat({text.substr(0, old.begin), old.name, "=", value, TerminatorOf(text, old), text.substr(old.end)});
    }
    // Starting from the header puts the first key of an empty section directly below it. Otherwise
    // the new line follows the last key, ahead of trailing comments and blank lines.
    std::size_t after = span.header;
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        if (lines[i].kind == IniLine::Kind::Key)
            after = i;
    }
    const IniLine& previous = lines[after];
    // Only the last line of the text can lack a line end; it gets one here, or the new key would
    // be joined to it.
    std::string_view openEnd = TerminatorOf(text, previous).empty() ? eol : "";
    return Concat({text.substr(0, previous.end), openEnd, key, "=", value, eol, text.substr(previous.end)});
}

std::string WithEmptyIniSection(std::string_view text, std::string_view section)
{
    if (!IsWritableIniSection(section))
        return std::string(text);
    section = Trim(section);
    auto lines = SplitIniLines(text);
    auto spans = SectionsNamed(lines, section);
    if (spans.empty())
        return Appended(text, Concat({"[", section, "]", LineEndOf(text)}));
    SectionSpan span = spans.front();
    // The strict comparison with the header keeps the header line itself. Later sections of the
    // same name keep their keys.
    return WithoutLines(text, lines,
        [&](std::size_t i) { return i > span.header && i < span.end && lines[i].kind == IniLine::Kind::Key; });
}

std::string WithoutIniSection(std::string_view text, std::string_view section)
{
    auto lines = SplitIniLines(text);
    auto spans = SectionsNamed(lines, Trim(section));
    // A line goes when it lies in one of the spans, header included, so comments and blank lines
    // up to the next header go as well.
    return WithoutLines(text, lines, [&](std::size_t i) {
        for (auto span : spans) {
            if (i >= span.header && i < span.end)
                return true;
        }
        return false;
    });
}

}  // namespace quillory
