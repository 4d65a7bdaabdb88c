#pragma once

#include <string>

namespace quillory {

// The fixed paths of the program folder. Folders end in '/'.
struct AppPaths {
    std::string programFolder;
    std::string helpFolder;  // programFolder + "help/", or elsewhere for an installed folder (FolderLayout.h)
    std::string encoderPath;  // programFolder + "fi_c44"
    std::string djvmPath;  // programFolder + "djvm"
    std::string languagesFolder;  // programFolder + "languages/", or beside helpFolder
    std::string settingsPath;  // programFolder + "settings.ini"
    std::string workFolder;  // programFolder + "tmp/": holds both work folders and the run lock
    std::string picsFolder;  // workFolder + "images/"
    std::string splitFolder;  // workFolder + "file/"

    // Every path derived from a program folder (a final '/' is added when missing).
    static AppPaths ForProgramFolder(std::string programFolder);
    // The same with settings.ini in `settingsFolder` and the work folders in `workParent` + "tmp/".
    static AppPaths ForUserFolders(std::string programFolder, std::string settingsFolder, std::string workParent);
    // programFolder + name: the path of one of the program folder's tools.
    std::string ToolPath(const std::string& name) const { return programFolder + name; }
};

}  // namespace quillory
