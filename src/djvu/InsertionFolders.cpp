#include "djvu/InsertionFolders.h"

#include <filesystem>

namespace quillory {

InsertionFolders::InsertionFolders(const AppPaths& paths)
    : work(paths.workFolder + "insert/")
{
}

void RemoveInsertionWork(const AppPaths& paths)
{
    std::error_code ignored;  // what cannot be removed is emptied by the next run
    std::filesystem::remove_all(paths.splitFolder, ignored);
    std::filesystem::remove_all(InsertionFolders(paths).work, ignored);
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
    std::filesystem::create_directories(folder, error);
    return !error;
}

}  // namespace quillory
