#pragma once

#include "app/AppPaths.h"
#include "app/MainWindowState.h"
#include "i18n/LanguageTable.h"
#include "platform/FileLock.h"
#include "platform/UserPrompts.h"

#include <memory>
#include <string>

namespace quillory {

// The lock file of the work folders, in workFolder; its name begins with '.', so ClearFolder never deletes it.
inline constexpr const char* kRunLockFileName = ".lock";

// The lock that one run (Convert, Current, View, Insert in DjVu) holds on its work folders from its start to
// its end, shared by the handler and the worker. Released when the last holder lets it go and every tool started
// meanwhile has ended: the tools hold it too.
using RunLock = std::shared_ptr<const FileLock>;

// Takes the run lock (making workFolder when missing) and removes the temporary files a killed run left. Null when
// another run holds it or it cannot be taken; the message naming the folder has then been shown, and the run must touch
// nothing.
RunLock LockWorkFolders(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts);

// The same for a run from the window, once the last run's worker has ended: it may still hold the lock while it
// opens its result, and the next run must find the work folders free.
RunLock LockWorkFolders(MainWindowState& state);

}  // namespace quillory
