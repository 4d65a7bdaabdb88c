// One window per program folder: a second start hands its files to the window's socket and ends.

#include "app/UserOnly.h"
#include "app/WindowHandover.h"
#include "settings/SettingsStore.h"
#include "ui/WindowSocket.h"

#include "fakes/FakeSystemInfo.h"
#include "support/BackgroundRun.h"
#include "support/OffscreenApplication.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/WithoutRootRights.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// A socket of this process's connected to `path`; -1 when none listens there.
int Connected(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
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
    WriteString(settings, kSectionCurrent, "p1.sep.tif", "1:3:1:25:0");  // the first window's
    testing::FakeSystemInfo system;
    system.modulePath = program / "quillory";
    WindowSocket first(WindowSocket::PathFor(system));
    ASSERT_TRUE(first.IsListening());
    QSignalSpy handed(&first, &WindowSocket::filesHandedOver);

    TempFolder scans;
    testing::ProgramRun second;
    WhileServing([&] {
        second = testing::RunProgram({program / "quillory", "p1.sep.tif", "more", "p6\xff\xfe.sep.tif"}, scans.str());
    });

    EXPECT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(handed.count(), 1);
    // A name's bytes as they are, whether UTF-8 or not.
    EXPECT_EQ(handed[0][0].value<std::vector<std::string>>(),
        (std::vector<std::string> {scans.str() + "p1.sep.tif", scans.str() + "more", scans.str() + "p6\xff\xfe.sep.tif"}));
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

    WindowSocket window(path);
    ASSERT_TRUE(window.IsListening());
    struct stat status { };
    ASSERT_EQ(::stat(path.toStdString().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u) << "owner-only";
    QSignalSpy handed(&window, &WindowSocket::filesHandedOver);
    WindowSocket second(path);
    EXPECT_FALSE(second.IsListening()) << "a window that listens keeps its socket";
    bool taken = false;
    WhileServing([&] { taken = WindowSocket::HandOver(path, {}); });
    EXPECT_TRUE(taken);
    ASSERT_EQ(handed.count(), 1);
    EXPECT_TRUE(handed[0][0].value<std::vector<std::string>>().empty());
}

// A listener on a path that takes one connection and deals with it as `serve` does, on a thread of its own: a
// window that hangs, or a process that is no window.
class OneConnection {
public:
    OneConnection(const std::string& path, std::function<void(int client)> serve)
        : m_server(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(m_server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_server, 1), 0);
        m_thread = std::thread([this, serve] {
            const int client = ::accept(m_server, nullptr, nullptr);
            serve(client);
            ::close(client);
        });
    }
    ~OneConnection()
    {
        m_thread.join();
        ::close(m_server);
    }
    OneConnection(const OneConnection&) = delete;
    OneConnection& operator=(const OneConnection&) = delete;

private:
    int m_server;
    std::thread m_thread;
};

// Reads a whole handover from `client`; false when it ends first.
bool ReadHandover(int client)
{
    std::string received;
    char bytes[256];
    while (!HandoverFiles(received)) {
        const ssize_t got = ::read(client, bytes, sizeof bytes);
        if (got <= 0)
            return false;
        received.append(bytes, static_cast<std::size_t>(got));
    }
    return true;
}

void Answer(int client, const std::string& answer)
{
    EXPECT_EQ(::write(client, answer.data(), answer.size()), ssize_t(answer.size()));
}

// A second start ends only when the window said that it took the files: a listener that closes at once, takes
// the files without a word, answers otherwise or in part, or never answers leaves the start to open a window of
// its own (it does not believe the files were handed over).
TEST(WindowSocket, ASecondStartBelievesItHandedOverOnlyWhenTheWindowSaysSo)
{
    testing::OffscreenApplication();
    TempFolder folder;
    const struct {
        const char* name;
        std::function<void(int)> serve;
        bool taken;
    } cases[] = {
        {"closes at once", [](int) {}, false},
        {"takes the files without a word", [](int client) { EXPECT_TRUE(ReadHandover(client)); }, false},
        {"answers otherwise",
            [](int client) {
                EXPECT_TRUE(ReadHandover(client));
                Answer(client, "refused\n");
            },
            false},
        {"answers in part",
            [](int client) {
                EXPECT_TRUE(ReadHandover(client));
                Answer(client, std::string(kHandoverTaken).substr(0, 3));
            },
            false},
        {"answers more",
            [](int client) {
                EXPECT_TRUE(ReadHandover(client));
                Answer(client, std::string(kHandoverTaken) + kHandoverTaken);
            },
            false},
        {"never answers",
            [](int client) {
                EXPECT_TRUE(ReadHandover(client));
                char rest;
                while (::read(client, &rest, 1) > 0) { }  // until the start gives up
            },
            false},
        {"says it took them",
            [](int client) {
                EXPECT_TRUE(ReadHandover(client));
                Answer(client, kHandoverTaken);
            },
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.str() + c.name;
        OneConnection listener(path, c.serve);
        EXPECT_EQ(WindowSocket::HandOver(QString::fromStdString(path), {"/scans/p1.tif"}, 200), c.taken);
    }
}

// The program itself, its window's socket held by a listener that never answers: the second start does not end
// as if it had handed its files over, but opens its own window (which starts by clearing the per-file parameters).
TEST(WindowSocket, ASecondStartThatGetsNoAnswerOpensItsOwnWindow)
{
    testing::OffscreenApplication();
    testing::ProgramFolderCopy program;
    const std::string settings = program / "settings.ini";
    WriteString(settings, kSectionGeneral, "Language", "english");
    WriteString(settings, kSectionCurrent, "p1.sep.tif", "1:3:1:25:0");
    testing::FakeSystemInfo system;
    system.modulePath = program / "quillory";
    std::atomic<bool> handed {false};
    OneConnection silent(WindowSocket::PathFor(system).toStdString(), [&handed](int client) {
        handed = ReadHandover(client);
        char rest;
        while (::read(client, &rest, 1) > 0) { }
    });

    TempFolder scans;
    testing::BackgroundRun second({program / "quillory", scans.Write("p1.sep.tif")});
    bool windowOpened = false;
    bool ended = false;
    for (int i = 0; i < 6000 && !windowOpened && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        windowOpened = ReadString(settings, kSectionCurrent, "p1.sep.tif").empty();
        siginfo_t info {};
        ended = ::waitid(P_PID, static_cast<id_t>(second.pid()), &info, WEXITED | WNOHANG | WNOWAIT) == 0
            && info.si_pid == second.pid();
    }
    EXPECT_FALSE(ended) << "the second start ended";
    EXPECT_TRUE(windowOpened) << "the second start left the settings alone";
    ::kill(second.pid(), SIGTERM);
    second.Wait();
    EXPECT_TRUE(handed.load()) << "the files never reached the listener";
}

// Without XDG_RUNTIME_DIR the socket lies in a folder of the user's own in the temporary folder; one that another
// user made first, or that is open to others, or a link, is not used.
TEST(WindowSocket, ItsFolderInTheTemporaryFolderIsUsedOnlyWhenTheUsersOwn)
{
    testing::OffscreenApplication();
    testing::ProgramFolderCopy program;
    testing::FakeSystemInfo system;
    system.modulePath = program / "quillory";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtime ? runtime : "";
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string savedTmpdir = tmpdir ? tmpdir : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    const unsigned user = static_cast<unsigned>(getuid());
    const struct {
        const char* name;
        std::function<void(const std::string&)> makeFirst;  // what is at the folder's name before the start
        bool used;
    } cases[] = {
        {"none", [](const std::string&) {}, true},
        {"own", [](const std::string& folder) { ::mkdir(folder.c_str(), 0700); }, true},
        {"open to others",
            [](const std::string& folder) {
                ::mkdir(folder.c_str(), 0700);
                ::chmod(folder.c_str(), 0755);
            },
            false},
        {"another user's",
            [](const std::string& folder) {
                ::mkdir(folder.c_str(), 0700);
                EXPECT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
            },
            false},
        {"a link to an own folder",
            [](const std::string& folder) {
                ::mkdir((folder + ".real").c_str(), 0700);
                EXPECT_EQ(::symlink((folder + ".real").c_str(), folder.c_str()), 0);
            },
            false},
        {"a file", [](const std::string& folder) { ::close(::creat(folder.c_str(), 0600)); }, false},
    };
    TempFolder temps;
    for (const auto& c : cases) {
        if (std::string(c.name) == "another user's" && geteuid() != 0)
            continue;  // only the superuser gives a folder away
        const std::string temp = temps.str() + c.name;
        ASSERT_EQ(::mkdir(temp.c_str(), 0700), 0);
        ::setenv("TMPDIR", temp.c_str(), 1);
        const std::string folder = UserSocketFolder(temp, user);
        c.makeFirst(folder);
        const QString path = WindowSocket::PathFor(system);
        if (!c.used) {
            EXPECT_TRUE(path.isEmpty()) << c.name << ": " << path.toStdString();
            continue;
        }
        EXPECT_TRUE(path.startsWith(QString::fromStdString(folder + "/"))) << c.name << ": " << path.toStdString();
        struct stat status { };
        ASSERT_EQ(::lstat(folder.c_str(), &status), 0) << c.name;
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << c.name;
        EXPECT_EQ(status.st_mode & 0777, 0700u) << c.name;
        WindowSocket window(path);
        EXPECT_TRUE(window.IsListening()) << c.name;
    }
    savedRuntime.empty() ? ::unsetenv("XDG_RUNTIME_DIR") : ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    savedTmpdir.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", savedTmpdir.c_str(), 1);
}

// A socket that another user can reach all the same: the window takes no files from them, and a second start
// hands none to their listener.
TEST(WindowSocket, APeerOfAnotherUserIsRefusedByBothEnds)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's process needs the superuser's rights";
    testing::OffscreenApplication();
    TempFolder folder;
    ::chmod(folder.str().c_str(), 0777);
    const std::string windowPath = folder.str() + "window";
    WindowSocket window(QString::fromStdString(windowPath));
    ASSERT_TRUE(window.IsListening());
    ::chmod(windowPath.c_str(), 0777);
    QSignalSpy handed(&window, &WindowSocket::filesHandedOver);
    const std::string message = HandoverMessage({"/scans/p1.tif"});
    int answered = -1;
    WhileServing([&] {
        answered = testing::WithoutRootRights([&] {
            const int fd = Connected(windowPath);
            if (fd < 0)
                return 2;
            char answer[16] {};
            const bool taken = ::write(fd, message.data(), message.size()) == ssize_t(message.size())
                && ::read(fd, answer, sizeof answer - 1) > 0 && std::string(answer) == kHandoverTaken;
            return taken ? 0 : 1;
        });
    });
    EXPECT_EQ(answered, 1) << "the window answered another user";
    EXPECT_EQ(handed.count(), 0);
    EXPECT_EQ(PeerUserId(-1), std::nullopt);

    // Another user's listener, which would say it took anything.
    const std::string listenerPath = folder.str() + "listener";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::thread listener([&] {
        testing::WithoutRootRights([&] {
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, listenerPath.c_str(), sizeof address.sun_path - 1);
            const bool listening = ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                && ::listen(server, 1) == 0;
            ::write(ready[1], listening ? "y" : "n", 1);
            const int client = listening ? ::accept(server, nullptr, nullptr) : -1;
            ::write(client, kHandoverTaken, std::strlen(kHandoverTaken));
            char rest[256];
            while (::read(client, rest, sizeof rest) > 0) { }
            return 0;
        });
    });
    char listening = 0;
    ASSERT_EQ(::read(ready[0], &listening, 1), 1);
    EXPECT_EQ(listening, 'y');
    EXPECT_FALSE(WindowSocket::HandOver(QString::fromStdString(listenerPath), {"/scans/p1.tif"}));
    listener.join();
    ::close(ready[0]);
    ::close(ready[1]);
}

// A socket file that nobody listens on is a dead window's; a listening one, or another kind of file, is not.
TEST(WindowSocket, OnlyASocketNobodyListensOnIsDead)
{
    TempFolder folder;
    const std::string dead = folder.str() + "dead";
    LeaveDeadSocket(dead);
    EXPECT_TRUE(IsDeadSocket(dead));
    const std::string live = folder.str() + "live";
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, live.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server, 1), 0);
    EXPECT_FALSE(IsDeadSocket(live));
    ::close(server);
    EXPECT_FALSE(IsDeadSocket(folder.Write("file", "")));
    EXPECT_FALSE(IsDeadSocket(folder.str() + "missing"));
}

}  // namespace
}  // namespace quillory
