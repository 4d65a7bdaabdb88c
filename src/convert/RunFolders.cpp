/*
 * Names the folders of a run and creates or empties them.
 */
#include "convert/RunFolders.h"

#include "app/ClearFolder.h"
#include "platform/PrivateFolders.h"

#include <system_error>

namespace quillory {

std::string MaskFolder(const AppPaths& paths)
{
    // The work folder is joined as it stands, so it must end in a separator; the result ends in
    // one too, ready for a file name.
    return paths.workFolder + "masks/";
}

std::string AlignFolder(const AppPaths& paths)
{
    return paths.workFolder + "align/";
}

void CreateFolder(const std::string& folder)
{
    std::error_code ignored;
    MakePrivateFolders(folder, ignored);
}

void RecreateFolder(const std::string& folder)
{
    ClearFolder(folder);
    CreateFolder(folder);
}

void CreateWorkFolders(const AppPaths& paths)
{
    CreateFolder(paths.workFolder);
    CreateFolder(paths.picsFolder);
}

}  // namespace quillory
