/*
 * Installs SIG_DFL for SIGCHLD with no flags and an empty signal mask.
 */
#include "platform/ChildSignals.h"

#include <signal.h>

namespace quillory {

void ResetChildSignal()
{
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, nullptr);
}

}  // namespace quillory
