#pragma once

// Programs that a test starts in the background and waits for: a run to be interrupted, a file or a process
// to be awaited. Each await gives up after 30 s.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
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
        if (waitpid(m_pid, &status, 0) == m_pid) {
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
