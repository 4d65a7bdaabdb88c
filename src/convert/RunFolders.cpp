#include "convert/RunFolders.h"

#include <filesystem>

namespace quillory {

std::string MaskFolder(const AppPaths& paths)
{
    return paths.workFolder + "masks/";
}

std::string AlignFolder(const AppPaths& paths)
{
    return paths.workFolder + "align/";
}

void CreateFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
}

void CreateWorkFolders(const AppPaths& paths)
{
    CreateFolder(paths.workFolder);
    CreateFolder(paths.picsFolder);
}

}  // namespace quillory
