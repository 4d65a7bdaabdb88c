#pragma once

namespace quillory {

// Sets SIGCHLD to its default action. A program started with SIGCHLD ignored would have its children reaped
// by the system and could not read a single tool's exit status. Both programs call it first in main.
void ResetChildSignal();

}  // namespace quillory
