#pragma once

#include "app/AppPaths.h"
#include "platform/SystemInfo.h"

#include <string>

namespace quillory {

// The file that the install step puts into an installed program folder. Its presence, not the folder's
// permissions (root may write anywhere), makes the folder an installed one.
inline constexpr const char* kInstalledMarker = "installed";

// A portable program folder (the build folder, a copy of it) keeps settings.ini and tmp/ in itself. An
// installed one keeps nothing of the user's: settings.ini in UserConfigFolder() + "/quillory/", tmp/ in
// UserCacheFolder() + "/quillory/".
AppPaths PathsForProgramFolder(const std::string& programFolder, const SystemInfo& system);

// Makes the folders that hold settings.ini and tmp/ when they are outside the program folder. A failure is
// not reported: settings then read as empty, as in a read-only program folder, and a run names the folder.
void CreateUserFolders(const AppPaths& paths);

}  // namespace quillory
