#include "djvu/StructureDump.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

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

bool IsPhotoPageHeader(const std::string& line)
{
    std::string word = LeadingWord(line);
    return word == "FORM:PM44" || word == "FORM:BM44";
}

bool IsPageHeader(const std::string& line)
{
    return LeadingWord(line) == "FORM:DJVU" || IsPhotoPageHeader(line);
}

// The number between the '[' and ']' right after a line's first word ("FORM:DJVU [16389] {p.djvu} [P1]").
std::optional<std::uint32_t> BracketedSize(const std::string& line)
{
    std::string text = WithoutLeadingBlanks(line);
    std::size_t open = text.find(' ');
    if (open == std::string::npos || open + 1 >= text.size() || text[open + 1] != '[')
        return std::nullopt;
    std::uint64_t size = 0;
    std::size_t at = open + 2;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && size <= UINT32_MAX; ++at)
        size = size * 10 + std::uint64_t(text[at] - '0');
    if (at == open + 2 || at >= text.size() || text[at] != ']' || size > UINT32_MAX)
        return std::nullopt;
    return std::uint32_t(size);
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

bool IsBackground(const std::string& id)
{
    return id == "BG44" || id == "BGjp" || id == "BG2k" || id == "PM44" || id == "BM44";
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
    } else if (IsBackground(*id) || *id == "INCL") {
        // The old background is dropped: the pic replaces every layer of it. The includes are read from the
        // page file, which names them as the split wrote them.
    } else {
        block.hasFG44 = block.hasFG44 || *id == "FG44";
        block.hasColourForeground = block.hasColourForeground || IsColourForeground(*id);
        block.hasSjbz = block.hasSjbz || *id == "Sjbz";
        block.chunkIds.push_back(*id);
    }
}

// The chunk lines of the page whose header is at `header`: the lines after it, indented deeper than it, up to
// the next FORM line.
// A photo page's size comes from its first IW44 chunk line, its resolution is DjVuLibre's for such pages.
void ReadPageChunks(const std::vector<std::string>& lines, std::size_t header, PageBlock& block)
{
    const bool photo = IsPhotoPageHeader(lines[header]);
    if (photo)
        block.resolutionText = kPhotoPageResolution;
    std::size_t indent = IndentOf(lines[header]);
    for (std::size_t i = header + 1; i < lines.size() && !IsFormLine(lines[i]); ++i) {
        if (lines[i].find_first_not_of(' ') == std::string::npos)
            continue;
        if (IndentOf(lines[i]) <= indent)
            break;
        if (photo && block.widthText.empty())
            ReadPhotoChunkLine(lines[i], block);
        ReadChunkLine(lines[i], block);
    }
}

// The lines of a dump, each without its line end ("\n" or "\r\n").
std::vector<std::string> DumpLines(std::istream& in)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

DumpReading StructureDump::Read(const std::string& dumpPath)
{
    std::ifstream in(dumpPath, std::ios::binary);
    if (!in)
        return {};
    std::vector<std::string> lines = DumpLines(in);
    if (in.bad())
        return {std::nullopt, true};
    return {StructureDump(std::move(lines))};
}

StructureDump StructureDump::FromText(const std::string& text)
{
    std::istringstream in(text);
    return StructureDump(DumpLines(in));
}

StructureDump::StructureDump(std::vector<std::string> lines)
    : m_lines(std::move(lines))
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (IsPageHeader(m_lines[i]))
            m_pageHeaders.push_back(i);
    }
}

std::vector<std::optional<std::uint32_t>> StructureDump::PageFormSizes() const
{
    std::vector<std::optional<std::uint32_t>> sizes;
    for (std::size_t header : m_pageHeaders)
        sizes.push_back(BracketedSize(m_lines[header]));
    return sizes;
}

std::optional<PageBlock> StructureDump::FindPageBlock(int pageNumber) const
{
    if (pageNumber < 1 || std::size_t(pageNumber) > m_pageHeaders.size())
        return std::nullopt;
    const std::size_t page = std::size_t(pageNumber - 1);
    PageBlock block;
    if (page < m_pageFiles.size())
        block.pageFileName = m_pageFiles[page];
    ReadPageChunks(m_lines, m_pageHeaders[page], block);
    return block;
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

void ReadPhotoChunkLine(const std::string& line, PageBlock& block)
{
    if (ChunkIdOf(line) != "PM44" && ChunkIdOf(line) != "BM44")
        return;
    std::string size = line.substr(line.find_last_of(' ') + 1);
    auto x = size.find('x');
    if (x == std::string::npos || x == 0)
        return;
    block.widthText = size.substr(0, x);
    block.heightText = size.substr(x + 1);
}

}  // namespace quillory
