#pragma once

// Programs that a test starts in the background and waits for: a run to be interrupted, a file or a process
// to be awaited. Each await gives up after 30 s, the wait for the program's end after kLongestWait.

#include "support/BoundedWait.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace quillory::testing {

// A program started in the background, its stdout and stderr going to files.
class BackgroundRun {
public:
    explicit BackgroundRun(std::vector<std::string> command)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (m_output.str() + "out").c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (m_output.str() + "err").c_str(), O_WRONLY | O_CREAT, 0600);
        std::vector<char*> argv;
        for (std::string& argument : command)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;
    // A program still running (not waited for) is killed.
    ~BackgroundRun()
    {
        if (m_pid > 0 && !m_waited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t pid() const { return m_pid; }
    // Whether the program has written `text` to stderr within 30 s.
    bool AwaitErr(const std::string& text) const
    {
        for (int i = 0; i < 3000 && m_output.Read("err").find(text) == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_output.Read("err").find(text) != std::string::npos;
    }
    ProgramRun Wait()
    {
        ProgramRun run;
        int status = 0;
        m_waited = true;
        pid_t ended = 0;
        for (int i = 0; i < kLongestWait.count() * 100 && (ended = waitpid(m_pid, &status, WNOHANG)) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended == 0) {
            ADD_FAILURE() << "the program ran longer than " << kLongestWait.count() << " s: killed";
            kill(m_pid, SIGKILL);
            ended = waitpid(m_pid, &status, 0);
        }
        if (ended == m_pid) {
            if (WIFEXITED(status))
                run.exitCode = WEXITSTATUS(status);
            m_endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        run.out = m_output.Read("out");
        run.err = m_output.Read("err");
        return run;
    }
    // The signal that ended the program, 0 when it exited; known after Wait.
    int endSignal() const { return m_endSignal; }

private:
    TempFolder m_output;
    pid_t m_pid = -1;
    int m_endSignal = 0;
    bool m_waited = false;
};

inline bool AwaitFile(const std::filesystem::path& path)
{
    for (int i = 0; i < 3000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

// Whether the process has ended (gone, or a zombie nobody has waited for yet).
inline bool AwaitEnded(pid_t pid)
{
    auto ended = [&] {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            return true;
        return line.substr(line.rfind(')') + 2, 1) == "Z";
    };
    for (int i = 0; i < 3000 && !ended(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ended();
}

}  // namespace quillory::testing
