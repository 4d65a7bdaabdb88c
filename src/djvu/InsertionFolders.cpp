#include "djvu/InsertionFolders.h"

#include <filesystem>

namespace quillory {

InsertionFolders::InsertionFolders(const AppPaths& paths)
    : work(paths.workFolder + "insert/")
{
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
