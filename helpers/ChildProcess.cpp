#include "ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

ChildRun RunChild(const std::vector<std::string>& argv, int stdoutFd, int stderrFd)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd != -1)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (stderrFd != -1)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawnp looks a name without '/' up on PATH and takes a path as it is.
    int spawnError = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    ChildRun run;
    if (spawnError != 0) {
        run.error = std::strerror(spawnError);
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
