#pragma once

#include "app/AppPaths.h"

#include <string>
#include <vector>

namespace quillory {

// Where an insertion keeps its files. splitFolder holds the split target's files and its index only; the
// dump, a bundled copy of an indirect target and the chunk files lie in a work folder beside it, so no name
// that a document gives its files can meet them.
struct InsertionFolders {
    std::string work;  // beside splitFolder: workFolder + "insert/"

    explicit InsertionFolders(const AppPaths& paths);

    std::string DumpPath() const { return work + "dump.txt"; }
    std::string BundlePath() const { return work + "bundled.djvu"; }
    // The chunk folders, one for each entry's page rebuild; that of entry `entry` (from 0).
    std::string ChunkFolders() const { return work + "chunks/"; }
    std::string ChunkFolder(int entry) const { return ChunkFolders() + std::to_string(entry + 1) + "/"; }
};

// The last step of an insertion run that prepared its target, however it ended: the split target (splitFolder) and the
// work folder with the dump, a bundled copy and the chunk folders are removed, about five times the book. The pics stay
// for View.
void RemoveInsertionWork(const AppPaths& paths);

// Once the pages are rebuilt, their chunk folders are removed (while the last pages are checked, so that
// RemoveInsertionWork has less to do when the run ends).
void RemoveChunkFolders(const AppPaths& paths);

// Removes the folder with all in it and makes it again, empty; false when it could not.
bool EmptyFolder(const std::string& folder);

// The split folder and the insertion's work folder are the program's to itself: one it makes is marked by a file
// beside it in the work folders (".file.own" for "tmp/file/"), and all in a marked folder is its own.
std::string OwnMarkPath(const std::string& folder);

// The entries of folder the program did not make: all of them when the folder exists unmarked, else none.
std::vector<std::string> ForeignEntries(const std::string& folder);

// Marks the folder (made when missing) as the program's and empties it, following no link in it; false when it
// could not. Only for a folder without ForeignEntries.
bool PrepareOwnFolder(const std::string& folder);

// Removes a marked folder's entries (no link in it followed), the folder unless it is a link, and then the mark; an
// unmarked folder stays as it is.
void RemoveOwnFolder(const std::string& folder);

}  // namespace quillory
