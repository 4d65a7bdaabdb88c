#include "tools/RunConsoleTool.h"

#include "tools/ToolEnvironment.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <optional>

extern char** environ;

namespace quillory {

namespace {

std::vector<std::string> CallerEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    return environment;
}

// A null-terminated pointer array over the texts, as posix_spawn takes it.
std::vector<char*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Child set-up: only descriptors 0-2 stay open, the working directory when one is given.
class SpawnActions {
public:
    explicit SpawnActions(const std::string& workingDirectory)
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
        if (!workingDirectory.empty())
            posix_spawn_file_actions_addchdir_np(&m_actions, workingDirectory.c_str());
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Child signals: none blocked, every one at its default action (a caller's ignored SIGPIPE is not passed on).
// The child leads a process group of its own, so a terminal's Ctrl-C reaches the caller only: the tool
// finishes its file and the caller's run stops the way Cancel stops it.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        posix_spawnattr_init(&m_attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&m_attributes, &all);
        posix_spawnattr_setpgroup(&m_attributes, 0);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

// The child's wait status; none when it cannot be had (SIGCHLD ignored by the caller reaps it).
std::optional<int> WaitFor(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return status;
}

}  // namespace

ToolRun RunConsoleTool(const ToolCommand& command, const std::string& workingDirectory)
{
    std::vector<std::string> argv = command.Argv();
    std::vector<std::string> environment = ToolEnvironment(CallerEnvironment());
    std::vector<char*> argvPointers = PointersTo(argv);
    std::vector<char*> environmentPointers = PointersTo(environment);
    SpawnActions actions(workingDirectory);
    SpawnAttributes attributes;

    ToolRun run;
    pid_t child = 0;
    // glibc reports a failed chdir or exec in the child as the error of posix_spawn itself.
    if (posix_spawn(&child, command.toolPath().c_str(), actions.get(), attributes.get(), argvPointers.data(),
                    environmentPointers.data()) != 0)
        return run;
    run.started = true;

    std::optional<int> status = WaitFor(child);
    if (!status)
        run.exitCode = -1;  // the outcome is unknown: not a success
    else if (WIFSIGNALED(*status))
        run.signalled = true;
    else
        run.exitCode = static_cast<std::int8_t>(static_cast<std::uint8_t>(WEXITSTATUS(*status)));
    return run;
}

}  // namespace quillory
