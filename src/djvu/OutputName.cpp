/*
 * Proposes output paths from the target's name, the chosen folder and the suffix.
 */
#include "djvu/OutputName.h"

#include "filelist/PathHelpers.h"

namespace quillory {

std::string SourceOutputName(
    const std::string& targetPath, const std::string& folderSource, const std::string& outSuffix)
{
    std::string name = FileNameOf(targetPath);
    // The stem keeps its last dot: "book.v2.djvu" with suffix "out" becomes "book.v2.out.djvu". A
    // name without a dot is dropped whole, so "book" gives "out.djvu".
    auto dot = name.rfind('.');
    std::string stem = dot == std::string::npos ? std::string() : name.substr(0, dot + 1);
    return FolderOf(folderSource) + stem + outSuffix + ".djvu";
}

std::string SourceOutputPath(
    const std::string& targetPath, const SettingsStore& settings, const std::string& desktopFolder)
{
    bool onDesktop = settings.ReadInt(kSectionGeneral, "CheckOutputDesktop") != 0;
    // Without the Desktop the target's own path is passed, and FolderOf takes the folder from it.
    return SourceOutputName(
        targetPath, onDesktop ? desktopFolder : targetPath, settings.ReadString(kSectionGeneral, "EditOutSuffix"));
}

std::string DestOutputName(const std::string& folder, const std::string& targetPath, const std::string& outSuffix)
{
    return FolderOf(folder) + BaseNameOf(targetPath) + "." + outSuffix + ".djvu";
}

}  // namespace quillory
