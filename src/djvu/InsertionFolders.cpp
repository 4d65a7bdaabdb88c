/*
 * Claims, empties and clears the folders an insertion works in, on the rule that a folder's
 * contents are deleted only while a mark file lies beside it. The order matters: ForeignEntries
 * has to be asked before PrepareOwnFolder, which sets the mark and so makes everything inside
 * count as the program's own. RemoveOwnFolder takes the mark away last. EmptyFolder and
 * RemoveChunkFolders look at no mark, so they suit only folders inside a marked one.
 */
#include "djvu/InsertionFolders.h"

#include "platform/PrivateFolders.h"
#include "platform/XdgBaseFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace quillory {

InsertionFolders::InsertionFolders(const AppPaths& paths)
    : work(paths.workFolder + "insert/")
{
}

void RemoveInsertionWork(const AppPaths& paths)
{
    // what cannot be removed is emptied by the next run
    RemoveOwnFolder(paths.splitFolder);
    RemoveOwnFolder(InsertionFolders(paths).work);
}

void RemoveChunkFolders(const AppPaths& paths)
{
    std::error_code ignored;  // what is left is removed with the rest
    std::filesystem::remove_all(InsertionFolders(paths).ChunkFolders(), ignored);
}

bool EmptyFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error)
        return false;
    MakePrivateFolders(folder, error);
    return !error;
}

namespace {

namespace fs = std::filesystem;

// Removes every entry of the folder, each as it is (a link, not what it points to); false when one stays.
bool RemoveEntries(const std::string& folder)
{
    std::error_code error;
    bool removed = true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        fs::remove_all(it->path(), entryError);
        removed = removed && !entryError;
    }
    return removed && !error;
}

}  // namespace

std::string OwnMarkPath(const std::string& folder)
{
    // With its final slash, "tmp/file/" would have an empty filename and the parent "tmp/file",
    // which would put the mark inside the folder, where emptying deletes it.
    const fs::path path = WithoutFinalSlashes(folder);
    return (path.parent_path() / ("." + path.filename().string() + ".own")).string();
}

std::vector<std::string> ForeignEntries(const std::string& folder)
{
    std::vector<std::string> foreign;
    std::error_code error;
    if (fs::exists(OwnMarkPath(folder), error))
        return foreign;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        foreign.push_back(it->path().filename().string());
    // A directory is listed in no fixed order, so sorting gives callers the same list each time.
    std::sort(foreign.begin(), foreign.end());
    return foreign;
}

bool PrepareOwnFolder(const std::string& folder)
{
    std::error_code error;
    MakePrivateFolders(folder, error);
    // The mark is made before anything is removed: if the emptying stops halfway, the leftovers
    // still count as the program's own and the next run can clear them.
    if (error || !std::ofstream(OwnMarkPath(folder)))
        return false;
    return RemoveEntries(folder);
}

void RemoveOwnFolder(const std::string& folder)
{
    std::error_code error;
    const std::string mark = OwnMarkPath(folder);
    // When an entry stays, the folder and its mark both stay, so a later run may try again.
    if (!fs::exists(mark, error) || !RemoveEntries(folder))
        return;
    // The slashes are cut because a path ending in one names what a link points to, and the link
    // would go unnoticed.
    if (!fs::is_symlink(WithoutFinalSlashes(folder), error))
        fs::remove(WithoutFinalSlashes(folder), error);
    fs::remove(mark, error);
}

}  // namespace quillory
