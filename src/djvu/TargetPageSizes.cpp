#include "djvu/TargetPageSizes.h"

#include "djvu/ComponentNames.h"
#include "djvu/DocumentDirectory.h"

#include <filesystem>

namespace quillory {

WalkResult<std::vector<PageSize>> ReadTargetPageSizes(const std::string& targetPath)
{
    WalkResult<std::vector<PageSize>> sizes = ReadPageSizes(targetPath);
    if (!sizes.ok() || !sizes.value.empty())
        return sizes;
    DirectoryReading reading = ReadDocumentDirectory(targetPath);
    if (!reading.ok() || !reading.directory.indirect)
        return sizes;
    const std::filesystem::path folder = std::filesystem::path(targetPath).parent_path();
    for (const ComponentFile& file : reading.directory.files) {
        if (file.type != 'P')
            continue;
        if (!IsPlainComponentName(file.saveName))
            return {{},
                "The page file \"" + file.saveName + "\" of the DjVu file \"" + targetPath
                    + "\" is not a file beside it."};
        WalkResult<PageSize> page = ReadPageSize((folder / file.saveName).string());
        if (!page.ok())
            return {{}, page.error};
        sizes.value.push_back(page.value);
    }
    return sizes;
}

}  // namespace quillory
