#pragma once

#include "app/AppPaths.h"
#include "platform/SystemInfo.h"

#include <string>

namespace quillory {

// The file that the install step puts into an installed program folder. Its presence, not the folder's
// permissions (root may write anywhere), makes the folder an installed one.
inline constexpr const char* kInstalledMarker = "installed";

// The marker's line that names the folder of help/ and languages/, relative to the program folder: the install
// puts the files that are the same on every machine under <prefix>/share/, the programs under <prefix>/lib/.
inline constexpr const char* kDataFolderKey = "data=";

// A portable program folder (the build folder, a copy of it) keeps settings.ini and tmp/ in itself. An
// installed one keeps nothing of the user's: settings.ini in UserConfigFolder() + "/quillory/", tmp/ in
// UserCacheFolder() + "/quillory/"; its help/ and languages/ are in the folder that the marker's line
// "data=FOLDER" names (in the program folder when the marker has no such line).
AppPaths PathsForProgramFolder(const std::string& programFolder, const SystemInfo& system);

// The folder that holds settings.ini and the one that holds tmp/, without a final separator.
std::string SettingsFolder(const AppPaths& paths);
std::string WorkParentFolder(const AppPaths& paths);

// Whether the work folders can be made or written where `paths` puts them: a portable program folder on a
// read-only mount, or of another user, cannot hold them.
bool CanWriteWorkFolder(const AppPaths& paths);

// Whether the user's folders are there after CreateUserFolders.
struct UserFolders {
    bool settingsWritable = false;  // settings.ini can be written
    bool workParentMade = false;  // the folder of tmp/ exists
};

// Makes the folders that hold settings.ini and tmp/ when they are outside the program folder, each missing
// one (parents included) readable by the user alone, as XDG asks; says which are usable.
UserFolders CreateUserFolders(const AppPaths& paths);

}  // namespace quillory
