/*
 * Checks a lock on a file that has one holder at a time, within a process and between processes.
 * TryLock returns an object whose state is held, busy or failed, and the end of a holding object
 * frees the lock. The tests therefore steer the lifetime of these objects with scopes and moves,
 * and use a forked child for a holder that dies without cleaning up.
 */
#include "platform/FileLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace quillory {
namespace {

using testing::TempFolder;
using State = FileLock::State;

class FileLockTest : public ::testing::Test {
protected:
    // The folder's string ends with a separator, so the lock file lies inside the temporary
    // folder.
    std::string LockPath() const { return folder.str() + ".lock"; }

    TempFolder folder;
};

TEST_F(FileLockTest, OneHolderAtATimeAndFreeAgainWhenTheHolderEnds)
{
    {
        FileLock first = FileLock::TryLock(LockPath());
        ASSERT_EQ(first.state(), State::held) << first.error();
        EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::busy);  // another open file of this process
        // The refused object of the line before is already destroyed here. A second busy shows
        // that ending a refused attempt does not free the holder's lock.
        EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::busy);
    }
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::held);
}

TEST_F(FileLockTest, AMovedLockStaysHeldAndIsReleasedOnceByItsLastOwner)
{
    FileLock moved = FileLock::TryLock(LockPath());
    {
        FileLock owner = std::move(moved);
        EXPECT_EQ(owner.state(), State::held);
        EXPECT_NE(moved.state(), State::held);  // NOLINT(bugprone-use-after-move): the moved-from holds nothing
        // A moved-from object can be assigned again. It now carries a busy result, since the lock
        // belongs to owner, and its later end must not release anything.
        moved = FileLock::TryLock(LockPath());
        EXPECT_EQ(moved.state(), State::busy);
    }
    // The end of owner has freed the lock, although moved, which held it first, still exists.
    FileLock again = FileLock::TryLock(LockPath());
    EXPECT_EQ(again.state(), State::held);
    moved = std::move(again);  // the assignment releases nothing twice and keeps the lock
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::busy);
}

TEST_F(FileLockTest, AFileThatCannotBeOpenedFailsWithTheReason)
{
    // The expected reasons are the system's own error texts. The last one belongs to ELOOP, which
    // open() reports for a symbolic link when told not to follow it.
    const struct {
        const char* name;
        std::string path;
        std::string error;
    } cases[] = {
        {"missing folder", folder.str() + "missing/.lock", "No such file or directory"},
        {"a file as folder", folder.Write("file", "x") + "/.lock", "Not a directory"},
        {"a symbolic link", folder.str() + "link", "Too many levels of symbolic links"},
    };
    // The link points to a file that does not exist. Following it while creating the lock file
    // would make the target, which the check after the loop would find.
    symlink((folder.str() + "target").c_str(), (folder.str() + "link").c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileLock lock = FileLock::TryLock(c.path);
        EXPECT_EQ(lock.state(), State::failed);
        EXPECT_EQ(lock.error(), c.error);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.str() + "target")) << "the link was followed";
}

// A child process that takes the lock, says so through a pipe and waits for its end.
pid_t StartHolder(const std::string& path)
{
    // The pipe puts the two processes in order: the parent waits in read() until the child has
    // tried the lock. Without it the parent could get to the lock first.
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        FileLock lock = FileLock::TryLock(path);
        const char state = lock.state() == State::held ? 'h' : 'x';
        if (write(ready[1], &state, 1) != 1)
            _exit(1);
        // The child must not return into the test program, so it sleeps until a signal ends it,
        // with its lock object still alive.
        for (;;)
            pause();
    }
    // With the parent's copy of the writing end closed, a child that dies before writing makes
    // read() return 0 instead of blocking for good.
    close(ready[1]);
    char state = 0;
    const bool told = read(ready[0], &state, 1) == 1;
    close(ready[0]);
    return told && state == 'h' ? child : -1;
}

TEST_F(FileLockTest, AnotherProcessHoldsItUntilItIsKilled)
{
    pid_t holder = StartHolder(LockPath());
    ASSERT_GT(holder, 0);
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::busy);

    // SIGKILL cannot be caught, so no destructor runs in the child. The lock is freed because the
    // kernel closes the files of a process that ends.
    kill(holder, SIGKILL);
    int status = 0;
    // Waiting comes before the next attempt, as kill() only sends the signal and the child may
    // still hold the lock when it returns.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::held);
}

TEST_F(FileLockTest, ChildProcessesDoNotInheritIt)
{
    FileLock lock = FileLock::TryLock(LockPath());
    ASSERT_EQ(lock.state(), State::held);
    // The open files of a started program, as it sees them.
    FILE* listing = popen("ls -l /proc/self/fd/", "r");
    ASSERT_NE(listing, nullptr);
    std::string files;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, listing) != nullptr)
        files += buffer;
    // A successful end and a listing with content prove that ls ran. Otherwise the missing lock
    // path would prove nothing.
    ASSERT_EQ(pclose(listing), 0);
    EXPECT_FALSE(files.empty());
    // ls -l prints the target of each descriptor link, so an inherited lock file would appear here
    // by its path.
    EXPECT_EQ(files.find(LockPath()), std::string::npos) << files;
}

}  // namespace
}  // namespace quillory
