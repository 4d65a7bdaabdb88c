/*
 * Keeps up to four paths in a fixed table that a signal handler can walk without allocating, and
 * unlinks those in use before the signal ends the program. Registering fills a slot, unregistering
 * only clears its flag, and SignalsHeld blocks the same three signals and then restores the mask
 * it found.
 */
#include "SignalCleanup.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>

namespace quillory::helpers {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

struct Slot {
    volatile std::sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
std::array<Slot, 4> g_slots;

extern "C" void RemoveAndEnd(int signalNumber)
{
    for (Slot& slot : g_slots) {
        if (slot.used != 0)
            unlink(slot.path);
    }
    // The signal is blocked while its handler runs, so the raised one stays pending and takes the
    // default action once the handler returns.
    std::signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

sigset_t HandledSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : kSignals)
        sigaddset(&set, signalNumber);
    return set;
}

}  // namespace

void RemoveFilesOnSignal()
{
    struct sigaction action { };
    action.sa_handler = RemoveAndEnd;
    action.sa_mask = HandledSignals();
    for (int signalNumber : kSignals)
        sigaction(signalNumber, &action, nullptr);
}

int RegisterForRemoval(const char* path)
{
    if (std::strlen(path) >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < g_slots.size(); ++i) {
        if (g_slots[i].used != 0)
            continue;
        // The path goes in before the flag, since the handler unlinks the path of whichever slot
        // is flagged.
        std::strcpy(g_slots[i].path, path);
        g_slots[i].used = 1;
        return int(i);
    }
    return -1;
}

void Unregister(int slot)
{
    if (slot >= 0 && std::size_t(slot) < g_slots.size())
        g_slots[std::size_t(slot)].used = 0;
}

SignalsHeld::SignalsHeld()
{
    sigset_t held = HandledSignals();
    sigprocmask(SIG_BLOCK, &held, &m_former);
}

SignalsHeld::~SignalsHeld()
{
    sigprocmask(SIG_SETMASK, &m_former, nullptr);
}

}  // namespace quillory::helpers
