#pragma once

#include "app/EndAtOnce.h"

namespace quillory::cli {

// The end of a run by a second Ctrl-C, SIGTERM or SIGHUP: it says so, and nothing more is written to stderr; then
// EndToolsAndRemoveTemporaries, and the program ends with `status`.
[[noreturn]] void QuitAtOnce(const QuitCleanup& cleanup, int status);

}  // namespace quillory::cli
