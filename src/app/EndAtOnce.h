#pragma once

#include <string>
#include <vector>

namespace quillory {

// What a run leaves that must go when it is ended at once.
struct QuitCleanup {
    std::vector<std::string> files;  // removed when they exist, such as the view file
    std::string picsFolder;  // the encoder's temporary pics in it ("NAME.djvu.XXXXXX") are removed
    std::string workFolder;  // the temporary files recorded in it (the output's joining file) are removed
};

// No tool starts any more; the running ones get SIGTERM and, after a short wait, SIGKILL (with their process
// groups); then the cleanup's files are removed.
void EndToolsAndRemoveTemporaries(const QuitCleanup& cleanup);

// From now on SIGTERM and SIGHUP wait in every thread but one of their own, which, when one comes, ends the tools
// and removes the temporaries of the cleanup set last, as above, and ends the program with the status of that
// signal (128 + its number). For the window, first in main, before any other thread starts; the tools' own
// signals stay at their defaults.
void EndAtOnceOnTermination();
void SetTerminationCleanup(QuitCleanup cleanup);

}  // namespace quillory
