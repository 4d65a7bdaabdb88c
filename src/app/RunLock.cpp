#include "app/RunLock.h"

#include "app/TemporaryNames.h"
#include "i18n/FilledText.h"
#include "platform/PrivateFolders.h"
#include "platform/XdgBaseFolder.h"
#include "tools/RunningTools.h"

#include <filesystem>

namespace quillory {

namespace {

// The message of a refused run lock: taken by another run, or not to be taken for `reason`.
std::string Refusal(const std::string& workFolder, bool busy, const std::string& reason, const LanguageTable& language)
{
    const std::string folder = WithoutFinalSlashes(workFolder);
    if (busy)
        return FilledText(language.AddedText(texts::STRING_RUN_IN_PROGRESS), {folder});
    return FilledText(language.AddedText(texts::STRING_RUN_LOCK_FAILED), {folder, reason});
}

}  // namespace

RunLock LockWorkFolders(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts)
{
    std::error_code notMade;
    MakePrivateFolders(paths.workFolder, notMade);
    FileLock lock = FileLock::TryLock(paths.workFolder + kRunLockFileName);
    if (lock.state() == FileLock::State::held) {
        RemoveRecordedTemporaries(paths.workFolder);  // what a killed run left
        ShareWithTools(lock.fd());
        return RunLock(new FileLock(std::move(lock)), [](const FileLock* held) {
            StopSharingWithTools(held->fd());
            delete held;
        });
    }
    const bool busy = lock.state() == FileLock::State::busy;
    // Why the folder could not be made says more than the missing lock file; a file in its place says less.
    const bool folderReason = notMade && notMade != std::errc::file_exists;
    prompts.ShowMessage(Refusal(paths.workFolder, busy, folderReason ? notMade.message() : lock.error(), language));
    return nullptr;
}

RunLock LockWorkFolders(MainWindowState& state)
{
    state.progress.WaitForWorker();
    return LockWorkFolders(state.paths, state.language, state.prompts);
}

}  // namespace quillory
