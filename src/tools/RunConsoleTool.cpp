#include "tools/RunConsoleTool.h"

#include "tools/RunningTools.h"
#include "tools/ToolEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A file without a name that collects the tool's output: a file, not a pipe, so that nothing the tool
// leaves running can keep the caller waiting; held in memory, so that no temporary folder is needed. When
// none can be made, the output goes to /dev/null rather than onto the caller's own output.
class OutputFile {
public:
    OutputFile()
        : m_fd(memfd_create("quillory-tool-output", MFD_CLOEXEC))
    {
        if (m_fd == -1)
            m_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    }
    ~OutputFile()
    {
        if (m_fd != -1)
            close(m_fd);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int fd() const { return m_fd; }

    // The last kKeptOutput bytes written.
    std::string Tail() const
    {
        struct stat status { };
        if (m_fd == -1 || fstat(m_fd, &status) != 0)
            return {};
        const off_t start = status.st_size > off_t(kKeptOutput) ? status.st_size - off_t(kKeptOutput) : 0;
        std::string tail(static_cast<std::size_t>(status.st_size - start), '\0');
        const ssize_t got = pread(m_fd, tail.data(), tail.size(), start);
        tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return tail;
    }

private:
    int m_fd = -1;
};

// Child set-up: standard input from /dev/null, output into `outputFd` (left alone when it is -1), no other
// descriptor open, the working directory when one is given.
class SpawnActions {
public:
    SpawnActions(const std::string& workingDirectory, int outputFd)
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0);
        if (outputFd != -1) {
            posix_spawn_file_actions_adddup2(&m_actions, outputFd, 1);
            posix_spawn_file_actions_adddup2(&m_actions, outputFd, 2);
        }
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
    OutputFile output;
    SpawnActions actions(workingDirectory, output.fd());
    SpawnAttributes attributes;

    ToolRun run;
    // glibc reports a failed chdir or exec in the child as the error of posix_spawn itself.
    pid_t child = StartRegisteredTool([&] {
        pid_t spawned = -1;
        const int failed = posix_spawn(&spawned, command.toolPath().c_str(), actions.get(), attributes.get(),
            argvPointers.data(), environmentPointers.data());
        return failed == 0 ? spawned : pid_t(-1);
    });
    if (child == -1)
        return run;
    run.started = true;

    std::optional<int> status = WaitFor(child);
    ForgetTool(child);
    run.output = output.Tail();
    if (status && WIFEXITED(*status))
        run.exitCode = static_cast<std::int8_t>(static_cast<std::uint8_t>(WEXITSTATUS(*status)));
    else if (status && WIFSIGNALED(*status)) {
        run.signalled = true;
        run.signal = WTERMSIG(*status);
    } else {
        run.endUnknown = true;  // no status, or one that is neither an exit nor a signal: not a success
    }
    return run;
}

}  // namespace quillory
