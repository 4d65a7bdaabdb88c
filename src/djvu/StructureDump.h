#pragma once

#include "djvu/PageBlock.h"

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

    // The block of a page: the pageNumber-th "FORM:DJVU" header, or the first header without a component
    // name (a single-page target, named like targetPath), whatever the number. A block ends at the next
    // FORM line of any kind or at a line indented no deeper than its header (a chunk of the document itself).
    // Nothing when no header matches.
    std::optional<PageBlock> FindPageBlock(int pageNumber, const std::string& targetPath) const;

    // The names of the files that the split writes and the pages include, as written, in dump order: every
    // component name of a FORM line, every include name, and the target's file name for a page header
    // without a component name (a single-page target).
    std::vector<std::string> NamedFiles(const std::string& targetPath) const;

    // The component names of the page headers in dump order; an empty text for a header without one.
    std::vector<std::string> PageNames() const;

    // The IDs of every chunk line (a line other than a FORM line, with a blank after its leading blanks), in
    // dump order.
    std::vector<std::string> ChunkIds() const;

private:
    std::vector<std::string> m_lines;
    std::vector<std::size_t> m_pageHeaders;  // the places of the "FORM:DJVU" lines, in dump order
};

// The dump as read from its file: nothing when the file cannot be opened, or when reading it failed
// (`readError`).
struct DumpReading {
    std::optional<StructureDump> dump;
    bool readError = false;
};

// The size and resolution of an INFO line ("INFO [10] DjVu 2550x3300, v25, 300 dpi, gamma=2.2").
void ReadInfoLine(const std::string& line, PageBlock& block);

}  // namespace quillory
