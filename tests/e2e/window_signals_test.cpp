// The window program as a desktop session ends it: started with SIGCHLD ignored (as some launchers leave it), it
// still reads its tools' statuses, and SIGTERM or SIGHUP end it with the signal's status.

#include "e2e/DjVuDocuments.h"
#include "support/BackgroundRun.h"
#include "support/ProgramFolderCopy.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <optional>

using namespace quillory;
using namespace quillory::testing;

namespace {

// A signal mask of /proc/PID/status ("SigBlk", "SigIgn"); 0 when it cannot be read.
unsigned long long SignalMask(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":"))
            return std::stoull(line.substr(name.size() + 1), nullptr, 16);
    }
    return 0;
}

bool Holds(unsigned long long mask, int signalNumber)
{
    return ((mask >> (signalNumber - 1)) & 1) != 0;
}

// The window starts on the offscreen platform while the object lives.
class Offscreen {
public:
    Offscreen()
    {
        if (const char* value = std::getenv("QT_QPA_PLATFORM"))
            m_saved = value;
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ~Offscreen()
    {
        if (m_saved)
            setenv("QT_QPA_PLATFORM", m_saved->c_str(), 1);
        else
            unsetenv("QT_QPA_PLATFORM");
    }

private:
    std::optional<std::string> m_saved;
};

TEST(WindowSignals, AWindowStartedWithSigchldIgnoredTakesItBackAndEndsOnSigtermOrSighupWithItsStatus)
{
    Offscreen offscreen;
    for (int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        ProgramFolderCopy program;
        WriteQuietSettings(program / "settings.ini");
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        struct sigaction former { };
        sigaction(SIGCHLD, &ignore, &former);  // inherited through exec
        BackgroundRun window({program / "quillory"});
        sigaction(SIGCHLD, &former, nullptr);

        // The main thread holds SIGTERM once the window has set its signals, SIGCHLD's first.
        bool ready = false;
        for (int wait = 0; wait < 3000 && !ready; ++wait) {
            ready = Holds(SignalMask(window.pid(), "SigBlk"), SIGTERM);
            if (!ready)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(ready);
        EXPECT_FALSE(Holds(SignalMask(window.pid(), "SigIgn"), SIGCHLD)) << "SIGCHLD is still ignored";
        kill(window.pid(), signalNumber);
        ProgramRun ended = window.Wait();
        EXPECT_EQ(ended.exitCode, 128 + signalNumber) << ended.err;
    }
}

}  // namespace
