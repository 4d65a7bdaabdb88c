#include "app/AppPaths.h"

#include "filelist/PathHelpers.h"

namespace quillory {

AppPaths AppPaths::ForProgramFolder(std::string programFolder)
{
    AppPaths paths;
    paths.programFolder = WithFinalSeparator(std::move(programFolder));
    const std::string& folder = paths.programFolder;
    paths.helpFolder = folder + "help/";
    paths.encoderPath = folder + "fi_c44";
    paths.djvmPath = folder + "djvm";
    paths.languagesFolder = folder + "languages/";
    paths.settingsPath = folder + "settings.ini";
    paths.picsFolder = folder + "tmp/images/";
    paths.splitFolder = folder + "tmp/file/";
    return paths;
}

}  // namespace quillory
