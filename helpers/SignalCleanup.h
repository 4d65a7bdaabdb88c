#pragma once

// Files that go away when a signal (SIGTERM, SIGINT, SIGHUP) ends the program: a temporary file is registered
// while it exists under its temporary name, and the handler removes what is registered before the signal
// ends the program as it would have without the handler.

#include <csignal>

namespace quillory::helpers {

// Installs the handler for SIGTERM, SIGINT and SIGHUP.
void RemoveFilesOnSignal();

// A slot of the registry; -1 when the registry is full (the file is then not removed on a signal).
int RegisterForRemoval(const char* path);
void Unregister(int slot);

// While it lives, the signals of RemoveFilesOnSignal wait, so that a file can be made and registered at once.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_former;
};

}  // namespace quillory::helpers
