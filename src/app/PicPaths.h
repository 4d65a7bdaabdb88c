#pragma once

#include "app/AppPaths.h"
#include "filelist/FileList.h"
#include "filelist/NamingRules.h"

#include <string>
#include <vector>

namespace quillory {

// The pic of an input image: picsFolder + PicBaseName(imagePath) + ".djvu".
std::string PicPathOf(const AppPaths& paths, const std::string& imagePath, const NamingSettings& naming);
// The pics of the entries, in list order, with the naming settings of paths.settingsPath read once.
std::vector<std::string> PicPathsOf(const AppPaths& paths, const std::vector<FileEntry>& entries);

}  // namespace quillory
