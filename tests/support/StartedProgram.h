#pragma once

#include "support/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <vector>

extern char** environ;

namespace quillory::testing {

// A program started without waiting for it (no shell, no standard input); Wait gives its exit code (-1 when
// killed by a signal) and what it wrote. A program still running when the object ends is killed.
class StartedProgram {
public:
    explicit StartedProgram(const std::vector<std::string>& command)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (m_captured.str() + "out").c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (m_captured.str() + "err").c_str(), O_WRONLY | O_CREAT, 0600);
        std::vector<char*> argv;
        for (const std::string& argument : command)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }

    bool started() const { return m_pid > 0; }
    void Kill() const { kill(m_pid, SIGKILL); }
    int Wait()
    {
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status))
            m_exitCode = WEXITSTATUS(status);
        m_pid = -1;
        return m_exitCode;
    }
    std::string out() const { return m_captured.Read("out"); }
    std::string err() const { return m_captured.Read("err"); }

private:
    TempFolder m_captured;
    pid_t m_pid = -1;
    int m_exitCode = -1;
};

}  // namespace quillory::testing
