#pragma once

#include "djvu/PageBlock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The structure dump of a target (djvudumpm's dump.txt), read once; every search reads it from its
// first line, as a fresh reading of the file would.
struct DumpReading;

class StructureDump {
public:
    explicit StructureDump(std::vector<std::string> lines);

    static DumpReading Read(const std::string& dumpPath);
    // The dump of a text as Read takes a file's.
    static StructureDump FromText(const std::string& text);

    // The page headers, as DjVuLibre counts pages: "FORM:DJVU", "FORM:PM44" and "FORM:BM44" lines, in dump order.
    std::size_t PageCount() const { return m_pageHeaders.size(); }

    // The size each page header shows ("FORM:DJVU [16389] ..."), in dump order; nothing for a header without one.
    std::vector<std::optional<std::uint32_t>> PageFormSizes() const;

    // The files of splitFolder that hold the pages, in page order, as the split's directory names them.
    void NamePages(std::vector<std::string> pageFiles) { m_pageFiles = std::move(pageFiles); }

    // The block of the pageNumber-th page header, named by NamePages (no name when it named none). A block ends at
    // the next FORM line of any kind or at a line indented no deeper than its header (a chunk of the document
    // itself). Nothing outside 1 to PageCount.
    std::optional<PageBlock> FindPageBlock(int pageNumber) const;

    // The IDs of every chunk line (a line other than a FORM line, with a blank after its leading blanks), in
    // dump order.
    std::vector<std::string> ChunkIds() const;

private:
    std::vector<std::string> m_lines;
    std::vector<std::size_t> m_pageHeaders;  // the places of the page headers, in dump order
    std::vector<std::string> m_pageFiles;
};

// The dump as read from its file: nothing when the file cannot be opened, or when reading it failed
// (`readError`).
struct DumpReading {
    std::optional<StructureDump> dump;
    bool readError = false;
};

// The size and resolution of an INFO line ("INFO [10] DjVu 2550x3300, v25, 300 dpi, gamma=2.2").
void ReadInfoLine(const std::string& line, PageBlock& block);

// The resolution DjVuLibre gives a photo page (FORM:PM44 or FORM:BM44), which has no INFO chunk.
inline constexpr const char* kPhotoPageResolution = "100";

// The size of a photo page from the line of its first IW44 chunk ("PM44 [343] IW4 data #1, 74 slices, v1.2
// (color), 400x300"): the last word of the line.
void ReadPhotoChunkLine(const std::string& line, PageBlock& block);

}  // namespace quillory
