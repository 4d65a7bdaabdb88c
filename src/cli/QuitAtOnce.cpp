/*
 * Ends the process in a fixed order: the last message, the cleanup, then the exit.
 */
#include "cli/QuitAtOnce.h"

#include "cli/ConsoleWriter.h"

#include <unistd.h>

namespace quillory::cli {

void QuitAtOnce(const QuitCleanup& cleanup, int status)
{
    StderrConsole().WriteLastLine("quillory-cli: Ending at once.");
    EndToolsAndRemoveTemporaries(cleanup);
    // Unlike exit, this runs no static destructors or atexit handlers, which could collide with
    // threads still at work.
    _exit(status);
}

}  // namespace quillory::cli
