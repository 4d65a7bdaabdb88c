#pragma once

#include <string>
#include <vector>

namespace quillory::cli {

// What a run leaves that must go when it is ended at once.
struct QuitCleanup {
    std::vector<std::string> files;  // removed when they exist, such as the view file
    std::string picsFolder;  // the encoder's temporary pics in it ("NAME.djvu.XXXXXX") are removed
    std::string workFolder;  // the temporary files recorded in it (the output's joining file) are removed
};

// The end of a run by a second Ctrl-C, SIGTERM or SIGHUP: it says so, and nothing more is written to stderr; no tool starts any more, the
// running ones get SIGTERM and, after a short wait, SIGKILL (with their process groups), the cleanup's files are
// removed, and the program ends with `status`.
[[noreturn]] void QuitAtOnce(const QuitCleanup& cleanup, int status);

}  // namespace quillory::cli
