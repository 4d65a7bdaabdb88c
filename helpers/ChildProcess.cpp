#include "ChildProcess.h"

#include "SignalCleanup.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillory::helpers {

std::string FindTool(const std::string& name)
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path beside = self.parent_path() / name;
        if (std::filesystem::is_regular_file(beside, error) && access(beside.c_str(), X_OK) == 0)
            return beside.string();
    }
    return name;
}

namespace {

// The child between fork and exec (the helper has one thread, so it may call what it likes): its output where
// asked, SIGTERM when the helper ends in any way, and no start at all when the helper is already gone.
[[noreturn]] void ExecChild(char* const* args, int stdoutFd, int stderrFd, pid_t parent, int reportFd)
{
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
        _exit(127);
    // The helper's own handlers remove its files: the child must not run them.
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signalNumber, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if ((stdoutFd != -1 && dup2(stdoutFd, STDOUT_FILENO) == -1)
        || (stderrFd != -1 && dup2(stderrFd, STDERR_FILENO) == -1))
        _exit(127);
    // execvp looks a name without '/' up on PATH and takes a path as it is.
    execvp(args[0], args);
    const int error = errno;
    [[maybe_unused]] ssize_t written = write(reportFd, &error, sizeof error);
    _exit(127);
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, int stdoutFd, int stderrFd)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    ChildRun run;
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0) {
        run.error = std::strerror(errno);
        return run;
    }
    const pid_t parent = getpid();
    pid_t pid = -1;
    int forkError = 0;
    {
        SignalsHeld held;
        pid = fork();
        forkError = errno;
        if (pid == 0)
            ExecChild(args.data(), stdoutFd, stderrFd, parent, report[1]);
    }
    close(report[1]);
    int execError = 0;
    ssize_t got = 0;
    do
        got = read(report[0], &execError, sizeof execError);
    while (got == -1 && errno == EINTR);
    close(report[0]);
    if (pid == -1 || got > 0) {
        run.error = std::strerror(pid == -1 ? forkError : execError);
        if (pid != -1)
            waitpid(pid, nullptr, 0);
        return run;
    }
    run.started = true;
    int waitStatus = 0;
    while (waitpid(pid, &waitStatus, 0) == -1) {
        if (errno != EINTR) {
            run.status = 1;
            return run;
        }
    }
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    return run;
}

}  // namespace quillory::helpers
