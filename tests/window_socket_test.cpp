// One window per program folder: a second start hands its files to the window's socket and ends.

#include "settings/SettingsStore.h"
#include "ui/WindowSocket.h"

#include "fakes/FakeSystemInfo.h"
#include "support/OffscreenApplication.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace quillory {
namespace {

using testing::TempFolder;

// A socket file whose listener has gone, as a window that crashed leaves it.
void LeaveDeadSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed so that the path stays terminated: strncpy copies at most one byte less than sun_path
    // holds and writes no terminator when it stops at that limit.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket file. No listen follows, and closing the descriptor doesn't unlink
    // the file, so later connections find a path that nobody answers.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Runs `work` on a thread of its own while this thread serves Qt's events, until it has ended.
template <class Work> void WhileServing(Work work)
{
    std::atomic<bool> done {false};
    std::thread thread([&] {
        work();
        done = true;
    });
    // Joining at once would stop this thread's event loop, and work that waits for an answer from
    // a window living here could hang. The flag is set only after the work returns, so the join
    // that follows is short.
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 60000);
    thread.join();
}

TEST(WindowSocket, ASecondStartHandsOverItsFilesAndLeavesTheFirstWindowsPerFileParameters)
{
    testing::OffscreenApplication();
    testing::ProgramFolderCopy program;
    const std::string settings = program / "settings.ini";
    WriteString(settings, kSectionGeneral, "Language", "english");
    // The key equals a file name passed to the second start below, so a second start that stored
    // or cleared parameters for that file would change this value.
    WriteString(settings, kSectionCurrent, "p1.sep.tif", "1:3:1:25:0");  // the first window's
    testing::FakeSystemInfo system;
    // The socket path is derived from this system information, so it has to name the same program
    // copy that is started below.
    system.modulePath = program / "quillory";
    WindowSocket first(WindowSocket::PathFor(system));
    ASSERT_TRUE(first.IsListening());
    QSignalSpy handed(&first, &WindowSocket::filesHandedOver);

    TempFolder scans;
    testing::ProgramRun second;
    WhileServing([&] { second = testing::RunProgram({program / "quillory", "p1.sep.tif", "more"}, scans.str()); });

    EXPECT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(handed.count(), 1);
    // The names were given relative, yet arrive prefixed with the scans folder, so the first
    // window needn't know where the second was started.
    EXPECT_EQ(handed[0][0].toStringList(),
        QStringList(
            {QString::fromStdString(scans.str() + "p1.sep.tif"), QString::fromStdString(scans.str() + "more")}));
    EXPECT_EQ(ReadString(settings, kSectionCurrent, "p1.sep.tif"), "1:3:1:25:0");
}

TEST(WindowSocket, TheSocketIsTheOwnersOnlyAndADeadWindowsSocketIsTakenOver)
{
    testing::OffscreenApplication();
    TempFolder folder;
    const QString path = QString::fromStdString(folder.str() + "window");
    EXPECT_FALSE(WindowSocket::HandOver(path, {"/scans/p1.tif"})) << "no window";
    LeaveDeadSocket(path.toStdString());
    EXPECT_FALSE(WindowSocket::HandOver(path, {"/scans/p1.tif"})) << "a dead window";

    // The dead socket's file still occupies the path, and a plain bind there would fail with
    // "address in use".
    WindowSocket window(path);
    ASSERT_TRUE(window.IsListening());
    struct stat status { };
    ASSERT_EQ(::stat(path.toStdString().c_str(), &status), 0);
    // The mask keeps the group and other bits: mode 0700 gives 0, while 0755 would give 055.
    EXPECT_EQ(status.st_mode & 077, 0u) << "owner-only";
    QSignalSpy handed(&window, &WindowSocket::filesHandedOver);
    bool taken = false;
    // An empty list still counts as a handover: it returns true and emits the signal once, with no
    // files.
    WhileServing([&] { taken = WindowSocket::HandOver(path, {}); });
    EXPECT_TRUE(taken);
    ASSERT_EQ(handed.count(), 1);
    EXPECT_TRUE(handed[0][0].toStringList().isEmpty());
}

}  // namespace
}  // namespace quillory
