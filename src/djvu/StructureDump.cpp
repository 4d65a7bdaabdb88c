#include "djvu/StructureDump.h"

#include "filelist/PathHelpers.h"

#include <algorithm>
#include <fstream>

namespace quillory {

namespace {

std::string WithoutLeadingBlanks(const std::string& line)
{
    auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

// The first word of a line after its leading blanks (the whole rest when it holds no blank).
std::string LeadingWord(const std::string& line)
{
    std::string text = WithoutLeadingBlanks(line);
    return text.substr(0, text.find(' '));
}

bool IsFormLine(const std::string& line)
{
    return LeadingWord(line).starts_with("FORM:");
}

bool IsPageHeader(const std::string& line)
{
    return LeadingWord(line) == "FORM:DJVU";
}

bool HasNoBraces(const std::string& line)
{
    return line.find('{') == std::string::npos && line.find('}') == std::string::npos;
}

// The text between the first '{' and the first '}'; nothing unless both stand in that order.
std::optional<std::string> BracedName(const std::string& line)
{
    auto open = line.find('{');
    auto close = line.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

// A chunk line's ID: the text up to the first blank after the leading blanks; nothing without one.
std::optional<std::string> ChunkIdOf(const std::string& line)
{
    std::string text = WithoutLeadingBlanks(line);
    auto blank = text.find(' ');
    if (text.empty() || blank == std::string::npos)
        return std::nullopt;
    return text.substr(0, blank);
}

bool IsIncludeLine(const std::string& line)
{
    return ChunkIdOf(line) == "INCL";
}

bool IsBackground(const std::string& id)
{
    return id == "BG44" || id == "BGjp" || id == "BG2k";
}

bool IsColourForeground(const std::string& id)
{
    return id == "FG44" || id == "FGbz" || id == "FGjp" || id == "FG2k";
}

std::size_t IndentOf(const std::string& line)
{
    return std::min(line.find_first_not_of(' '), line.size());
}

void ReadChunkLine(const std::string& line, PageBlock& block)
{
    std::optional<std::string> id = ChunkIdOf(line);
    if (!id)
        return;
    if (*id == "INFO") {
        ReadInfoLine(line, block);
    } else if (IsBackground(*id)) {
        // The old background is dropped: the pic replaces every layer of it.
    } else if (*id == "INCL") {
        block.includeNames.push_back(BracedName(line).value_or(std::string()));
    } else {
        block.hasFG44 = block.hasFG44 || *id == "FG44";
        block.hasColourForeground = block.hasColourForeground || IsColourForeground(*id);
        block.hasSjbz = block.hasSjbz || *id == "Sjbz";
        block.chunkIds.push_back(*id);
    }
}

// The chunk lines of the page whose header is at `header`: the lines after it, indented deeper than it, up to
// the next FORM line.
void ReadPageChunks(const std::vector<std::string>& lines, std::size_t header, PageBlock& block)
{
    std::size_t indent = IndentOf(lines[header]);
    for (std::size_t i = header + 1; i < lines.size() && !IsFormLine(lines[i]); ++i) {
        if (lines[i].find_first_not_of(' ') == std::string::npos)
            continue;
        if (IndentOf(lines[i]) <= indent)
            break;
        ReadChunkLine(lines[i], block);
    }
}

}  // namespace

DumpReading StructureDump::Read(const std::string& dumpPath)
{
    std::ifstream in(dumpPath, std::ios::binary);
    if (!in)
        return {};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    if (in.bad())
        return {std::nullopt, true};
    return {StructureDump(std::move(lines))};
}

StructureDump::StructureDump(std::vector<std::string> lines)
    : m_lines(std::move(lines))
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (IsPageHeader(m_lines[i]))
            m_pageHeaders.push_back(i);
    }
}

std::optional<PageBlock> StructureDump::FindPageBlock(int pageNumber, const std::string& targetPath) const
{
    int counter = 0;
    for (std::size_t header : m_pageHeaders) {
        const std::string& line = m_lines[header];
        ++counter;
        PageBlock block;
        if (HasNoBraces(line)) {
            block.pageFileName = FileNameOf(targetPath);
        } else if (counter == pageNumber) {
            std::optional<std::string> name = BracedName(line);
            if (!name)
                return std::nullopt;
            block.pageFileName = ToLowerAscii(*name);
        } else {
            continue;
        }
        ReadPageChunks(m_lines, header, block);
        return block;
    }
    return std::nullopt;
}

std::vector<std::string> StructureDump::NamedFiles(const std::string& targetPath) const
{
    std::vector<std::string> names;
    for (const std::string& line : m_lines) {
        std::optional<std::string> name;
        if (IsPageHeader(line) && HasNoBraces(line))
            name = FileNameOf(targetPath);
        else if (IsFormLine(line) || IsIncludeLine(line))
            name = BracedName(line);
        if (name)
            names.push_back(*name);
    }
    return names;
}

std::vector<std::string> StructureDump::PageNames() const
{
    std::vector<std::string> names;
    for (std::size_t header : m_pageHeaders)
        names.push_back(BracedName(m_lines[header]).value_or(std::string()));
    return names;
}

std::vector<std::string> StructureDump::ChunkIds() const
{
    std::vector<std::string> ids;
    for (const std::string& line : m_lines) {
        std::optional<std::string> id = ChunkIdOf(line);
        if (id && !IsFormLine(line))
            ids.push_back(*id);
    }
    return ids;
}

void ReadInfoLine(const std::string& line, PageBlock& block)
{
    std::string s = WithoutLeadingBlanks(line);
    auto p = s.find("DjVu");
    if (p != std::string::npos && p + 5 <= s.size()) {
        std::string t = s.substr(p + 5);
        t = t.substr(0, t.find(','));
        auto x = t.find('x');
        if (x != std::string::npos) {
            block.widthText = t.substr(0, x);
            block.heightText = t.substr(x + 1);
        }
    }
    auto c1 = s.find(',');
    auto c2 = c1 == std::string::npos ? c1 : s.find(',', c1 + 1);
    if (c2 != std::string::npos && c2 + 2 <= s.size()) {
        std::string r = s.substr(c2 + 2);
        auto q = r.find('d');
        if (q != std::string::npos && q >= 1)
            block.resolutionText = r.substr(0, q - 1);
    }
}

}  // namespace quillory
