/*
 * Derives the program's fixed paths by joining strings. ForProgramFolder is the case of
 * ForUserFolders in which all three folders are the same one.
 */
#include "app/AppPaths.h"

#include "filelist/PathHelpers.h"

namespace quillory {

AppPaths AppPaths::ForProgramFolder(std::string programFolder)
{
    std::string folder = WithFinalSeparator(std::move(programFolder));
    return ForUserFolders(folder, folder, folder);
}

AppPaths AppPaths::ForUserFolders(std::string programFolder, std::string settingsFolder, std::string workParent)
{
    AppPaths paths;
    paths.programFolder = WithFinalSeparator(std::move(programFolder));
    // The tool, help and language paths are built from the member, which already has its final
    // separator; the parameter has been moved from. "/opt/q" gives "/opt/q/djvm".
    const std::string& folder = paths.programFolder;
    paths.helpFolder = folder + "help/";
    paths.encoderPath = folder + "fi_c44";
    paths.djvmPath = folder + "djvm";
    paths.languagesFolder = folder + "languages/";
    paths.settingsPath = WithFinalSeparator(std::move(settingsFolder)) + "settings.ini";
    paths.workFolder = WithFinalSeparator(std::move(workParent)) + "tmp/";
    paths.picsFolder = paths.workFolder + "images/";
    paths.splitFolder = paths.workFolder + "file/";
    return paths;
}

}  // namespace quillory
