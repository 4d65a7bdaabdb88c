#pragma once

#include <string>
#include <vector>

namespace quillory {

// Whether DjVuLibre's tools open the file of this name or path as it is: they make a URL of it through UTF-8, and
// a byte that is not UTF-8 leaves an empty URL ("Failed to open ''", or djvm waiting for ever). Shown as it is
// by EscapedName (no control character) and not taken for an option (no leading '-').
bool DjVuToolsOpen(const std::string& name);

// Names under which a DjVuLibre tool run in `folder` opens files: a file of the folder by its own name, another by
// its path, when DjVuToolsOpen; else a hard link of the file in the folder (a copy, where the file system has no
// links) under a free ASCII name: the name's other bytes as '_', a number before its extension ("p6__.1.djvu"). The
// links and copies are removed with the object.
class DjVuToolNames {
public:
    // `folder` ends in '/'.
    explicit DjVuToolNames(std::string folder);
    ~DjVuToolNames();
    DjVuToolNames(const DjVuToolNames&) = delete;
    DjVuToolNames& operator=(const DjVuToolNames&) = delete;

    // The name for the file at `path`; empty, with errno set, when neither a link nor a copy could be made.
    std::string For(const std::string& path);

private:
    std::string m_folder;
    std::vector<std::string> m_made;
};

}  // namespace quillory
