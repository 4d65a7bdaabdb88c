#pragma once

#include <string>
#include <vector>

namespace quillory {

// One file of a document's directory, as DjVuLibre reads it.
struct ComponentFile {
    char type = 0;  // 'P' page, 'I' included, 'T' thumbnails, ...
    std::string id;  // the name that pages include it by and that djvudump shows
    std::string saveName;  // the name that djvmcvt -i writes it under; the id when the directory stores none
    int size = -1;  // its bytes with the chunk header, as a bundled document's directory gives them; -1 when unknown
};

struct DocumentDirectory {
    bool singlePage = false;  // a single-page file: its one page's id is the file's name
    bool indirect = false;  // an index file whose components are files beside it
    std::vector<ComponentFile> files;  // in directory order

    // The ids of the pages in page order.
    std::vector<std::string> PageIds() const;
    // The pages in page order.
    std::vector<ComponentFile> Pages() const;
};

// The directory read, or the reason why it cannot be (DjVuLibre's own message when it gave one).
struct DirectoryReading {
    DocumentDirectory directory;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads the directory of a DjVu document with DjVuLibre's library, without decoding any page.
DirectoryReading ReadDocumentDirectory(const std::string& path);

// The same for a file of our own work folders that may have been written anew since it was last read: DjVuLibre
// keeps what it read of a file by its name for the process's life (a second reading of a changed file gives
// the old directory or "Corrupted decoder input"), so the file is read through a hard link of a name it never
// had before, beside it.
DirectoryReading ReadDocumentDirectoryAfresh(const std::string& path);

}  // namespace quillory
