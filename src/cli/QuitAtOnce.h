#pragma once

#include <string>
#include <vector>

namespace quillory::cli {

// What a run leaves that must go when it is ended at once.
struct QuitCleanup {
    std::vector<std::string> files;  // removed when they exist, such as the output's joining file
    std::string picsFolder;  // the encoder's temporary pics in it ("NAME.djvu.XXXXXX") are removed
};

// The end of a run by a second Ctrl-C: it says so, and nothing more is written to stderr; no tool starts any more, the
// running ones get SIGTERM and, after a short wait, SIGKILL (with their process groups), the cleanup's files are
// removed, and the program ends with kExitQuit.
[[noreturn]] void QuitAtOnce(const QuitCleanup& cleanup);

}  // namespace quillory::cli
