/*
 * Builds the path of the pic that belongs to an input image. A base name "p1" gives "p1.djvu" in
 * picsFolder.
 */
#include "app/PicPaths.h"

namespace quillory {

std::string PicPathOf(const AppPaths& paths, const std::string& imagePath, const NamingSettings& naming)
{
    return paths.picsFolder + PicBaseName(imagePath, naming) + ".djvu";
}

std::vector<std::string> PicPathsOf(const AppPaths& paths, const std::vector<FileEntry>& entries)
{
    // Read anew at each call, so a changed naming setting takes effect at the next one.
    NamingSettings naming = NamingSettings::Read(SettingsStore(paths.settingsPath));
    std::vector<std::string> picPaths;
    picPaths.reserve(entries.size());
    for (const FileEntry& entry : entries)
        picPaths.push_back(PicPathOf(paths, entry.path, naming));
    return picPaths;
}

}  // namespace quillory
