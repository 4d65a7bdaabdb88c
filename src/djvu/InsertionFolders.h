#pragma once

#include "app/AppPaths.h"

#include <string>

namespace quillory {

// Where an insertion keeps its files. splitFolder holds the split target's files and its index only; the
// dump, a bundled copy of an indirect target and the chunk files lie in a work folder beside it, so no name
// that a document gives its files can meet them.
struct InsertionFolders {
    std::string work;  // beside splitFolder: workFolder + "insert/"

    explicit InsertionFolders(const AppPaths& paths);

    std::string DumpPath() const { return work + "dump.txt"; }
    std::string BundlePath() const { return work + "bundled.djvu"; }
    // The chunk files of one entry's page rebuild (entry index from 0), a folder of its own.
    std::string ChunkFolder(int entry) const { return work + "chunks/" + std::to_string(entry + 1) + "/"; }
};

// The last step of an insertion run that prepared its target, however it ended: the split target (splitFolder) and the
// work folder with the dump, a bundled copy and the chunk folders are removed, about five times the book. The pics stay
// for View.
void RemoveInsertionWork(const AppPaths& paths);

// Removes the folder with all in it and makes it again, empty; false when it could not.
bool EmptyFolder(const std::string& folder);

}  // namespace quillory
