/*
 * Ends the running tools and removes temporary files when the program must stop at once. A thread
 * of its own waits for the termination signals, and the cleanup it carries out is the shared one
 * set last, guarded by a mutex.
 */
#include "app/EndAtOnce.h"

#include "app/TemporaryNames.h"
#include "tools/RunningTools.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <thread>

namespace quillory {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kToolGrace {2000};

// The encoder's temporary pic: a pic's name and six letters or digits of mkstemp's, "p1.djvu.Ab3xYz".
bool IsTemporaryPicName(const std::string& name)
{
    const std::string mark = ".djvu.";
    // The length test comes first because the unsigned subtraction would wrap for a short name.
    // For "p1.djvu.Ab3xYz", 14 characters, the mark is compared at position 2.
    if (name.size() < mark.size() + 6 || name.compare(name.size() - 6 - mark.size(), mark.size(), mark) != 0)
        return false;
    return std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

void RemoveTemporaryPics(const std::string& picsFolder)
{
    if (picsFolder.empty())
        return;
    std::error_code error;
    for (fs::directory_iterator entries(picsFolder, error); !error && entries != fs::directory_iterator();
         entries.increment(error)) {
        // A separate error code, so that a failure with one entry does not end the loop, which
        // tests the other.
        std::error_code entryError;
        if (entries->is_regular_file(entryError) && IsTemporaryPicName(entries->path().filename().string()))
            fs::remove(entries->path(), entryError);
    }
}

std::mutex g_cleanupMutex;
QuitCleanup g_cleanup;  // guarded by g_cleanupMutex

sigset_t TerminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

}  // namespace

void EndToolsAndRemoveTemporaries(const QuitCleanup& cleanup)
{
    // The tools end first, so that none of them can write a temporary file after the removal.
    EndRunningTools(kToolGrace);
    for (const std::string& file : cleanup.files) {
        std::error_code error;
        fs::remove(file, error);
    }
    RemoveTemporaryPics(cleanup.picsFolder);
    if (!cleanup.workFolder.empty())
        RemoveRecordedTemporaries(cleanup.workFolder);
}

void EndAtOnceOnTermination()
{
    const sigset_t signals = TerminationSignals();
    // sigwait needs the signals blocked, and threads started later inherit this mask.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int signalNumber = 0;
        while (sigwait(&signals, &signalNumber) != 0) { }
        {
            std::lock_guard lock(g_cleanupMutex);
            EndToolsAndRemoveTemporaries(g_cleanup);
        }
        // _exit runs no destructors or exit handlers, which other threads still running could
        // collide with. SIGTERM, 15, gives 143.
        _exit(128 + signalNumber);
    }).detach();
}

void SetTerminationCleanup(QuitCleanup cleanup)
{
    // The new cleanup replaces the old one whole. While the signal thread is cleaning up, this
    // call waits.
    std::lock_guard lock(g_cleanupMutex);
    g_cleanup = std::move(cleanup);
}

}  // namespace quillory
