#include "djvu/InsertionFolders.h"

#include <filesystem>

namespace quillory {

InsertionFolders::InsertionFolders(const AppPaths& paths)
    : work(paths.workFolder + "insert/")
{
}

void EmptyFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
}

}  // namespace quillory
