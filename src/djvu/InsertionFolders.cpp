#include "djvu/InsertionFolders.h"

#include <filesystem>

namespace quillory {

InsertionFolders::InsertionFolders(const AppPaths& paths)
    : split(paths.splitFolder)
    , work(std::filesystem::path(split).parent_path().parent_path().string() + "/insert/")
{
}

}  // namespace quillory
