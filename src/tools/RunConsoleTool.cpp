#include "tools/RunConsoleTool.h"

#include "tools/RunningTools.h"
#include "tools/ToolEnvironment.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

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

// A null-terminated pointer array over the texts, as execve takes it.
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

// Everything the child needs, made before the vfork: after it the child shares the caller's memory until its exec,
// so it may only make system calls and write nothing but its own stack.
struct ChildPlan {
    const char* toolPath;
    char* const* argv;
    char* const* environment;
    const char* workingDirectory;  // null: the caller's
    int outputFd;  // -1: the output is left alone
    int inputFd;  // -1: standard input from /dev/null; else the child reads it as its standard input
    int sharedFd;  // -1: none; else the child holds it open as descriptor 3
    int reportFd;  // close-on-exec: the child writes the errno of a failed set-up or exec into it
    pid_t parent;
};

[[noreturn]] void FailChild(int reportFd)
{
    const int error = errno;
    [[maybe_unused]] ssize_t written = write(reportFd, &error, sizeof error);
    _exit(127);
}

// The child, between vfork and exec: a process group of its own, so that a terminal's Ctrl-C reaches the caller
// only (the tool finishes its file and the run stops the way Cancel stops it); SIGTERM when the thread that
// started it ends (a killed caller included), and no start at all when the caller is already gone; every signal
// at its default action and none blocked (a caller's ignored SIGPIPE is not passed on); standard input from
// /dev/null or the caller's input, output into the output file, no other descriptor open but the shared one.
[[noreturn]] void StartChild(const ChildPlan& plan)
{
    setpgid(0, 0);
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        FailChild(plan.reportFd);
    if (getppid() != plan.parent)
        _exit(127);  // the caller ended before the death signal was set
    struct sigaction byDefault { };
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber)
        sigaction(signalNumber, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    const int input = plan.inputFd != -1 ? plan.inputFd : open("/dev/null", O_RDONLY);
    if (input == -1 || dup2(input, 0) == -1)
        FailChild(plan.reportFd);
    if (plan.outputFd != -1 && (dup2(plan.outputFd, 1) == -1 || dup2(plan.outputFd, 2) == -1))
        FailChild(plan.reportFd);
    if (plan.sharedFd != -1 && plan.sharedFd != 3 && dup2(plan.sharedFd, 3) == -1)
        FailChild(plan.reportFd);
    if (plan.sharedFd != -1)
        fcntl(3, F_SETFD, 0);
    // The report descriptor lies above the others (see StartTool), so it outlives this and closes on exec.
    close_range(plan.sharedFd != -1 ? 4 : 3, static_cast<unsigned>(plan.reportFd - 1), 0);
    close_range(static_cast<unsigned>(plan.reportFd + 1), ~0U, 0);
    if (plan.workingDirectory != nullptr && chdir(plan.workingDirectory) != 0)
        FailChild(plan.reportFd);
    execve(plan.toolPath, plan.argv, plan.environment);
    FailChild(plan.reportFd);
}

// While it lives, no signal reaches the calling thread: a handler of the caller must not run in a child that has
// not yet set its own signals.
class AllSignalsHeld {
public:
    AllSignalsHeld()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &m_former);
    }
    ~AllSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_former, nullptr); }
    AllSignalsHeld(const AllSignalsHeld&) = delete;
    AllSignalsHeld& operator=(const AllSignalsHeld&) = delete;

private:
    sigset_t m_former;
};

// Starts the child and waits until it has executed the tool; -1 when it could not be started.
pid_t StartTool(ChildPlan plan)
{
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0)
        return -1;
    // Above every descriptor the child keeps (0 to 3), so that none of its dup2 calls meets it.
    const int reportEnd = fcntl(report[1], F_DUPFD_CLOEXEC, 4);
    close(report[1]);
    if (reportEnd == -1) {
        close(report[0]);
        return -1;
    }
    plan.reportFd = reportEnd;
    plan.parent = getpid();
    pid_t child = -1;
    {
        AllSignalsHeld held;
        // vfork, not fork: a fork of a process with many threads and much memory copies its page tables and
        // makes every core flush them, and the insertion starts hundreds of tools from several threads at once.
        child = vfork();
        if (child == 0)
            StartChild(plan);
    }
    close(reportEnd);
    if (child == -1) {
        close(report[0]);
        return -1;
    }
    int error = 0;
    ssize_t got = 0;
    do
        got = read(report[0], &error, sizeof error);
    while (got == -1 && errno == EINTR);
    close(report[0]);
    if (got == 0)
        return child;  // the report closed on exec
    while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) { }
    return -1;
}

// The child's wait status; none when it cannot be had (SIGCHLD ignored by the caller reaps it). The tool is
// forgotten while it is still a zombie, before it is reaped: until then its pid, and so its process group, cannot
// be taken by another process, which a quit that ends the running tools, or a stop, would signal.
std::optional<int> WaitFor(pid_t child, ToolStop* stop)
{
    siginfo_t ended {};
    int waited = 0;
    do
        waited = waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT);
    while (waited == -1 && errno == EINTR);
    ForgetTool(child);
    if (stop != nullptr)
        stop->Forget(child);
    if (waited == -1)
        return std::nullopt;
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return status;
}

// Starts the tool with its output into `output` and its standard input from `inputFd` (-1: /dev/null); its pid,
// or -1 when it could not be started (or `stop` has come).
pid_t Spawn(const ToolCommand& command, const std::string& workingDirectory, const OutputFile& output, int inputFd,
    ToolStop* stop = nullptr)
{
    std::vector<std::string> argv = command.Argv();
    std::vector<std::string> environment = ToolEnvironment(CallerEnvironment());
    std::vector<char*> argvPointers = PointersTo(argv);
    std::vector<char*> environmentPointers = PointersTo(environment);
    const auto start = [&] {
        return StartRegisteredTool([&](int sharedFd) {
            return StartTool({command.toolPath().c_str(), argvPointers.data(), environmentPointers.data(),
                workingDirectory.empty() ? nullptr : workingDirectory.c_str(), output.fd(), inputFd, sharedFd, -1, 0});
        });
    };
    return stop != nullptr ? stop->Start(start) : start();
}

// Waits for a started tool: how it ended and what it wrote.
ToolRun Finish(pid_t child, const OutputFile& output, ToolStop* stop = nullptr)
{
    ToolRun run;
    run.started = true;
    std::optional<int> status = WaitFor(child, stop);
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

}  // namespace

ToolRun RunConsoleTool(const ToolCommand& command, const std::string& workingDirectory, ToolStop* stop)
{
    OutputFile output;
    const pid_t child = Spawn(command, workingDirectory, output, -1, stop);
    if (child == -1)
        return {};
    return Finish(child, output, stop);
}

struct ToolWithInput::Started {
    OutputFile output;
    pid_t child = -1;
    int input = -1;  // the caller's end of the tool's standard input
};

ToolWithInput::ToolWithInput(const ToolCommand& command)
    : m_started(std::make_unique<Started>())
{
    // A socket rather than a pipe: a write to a tool that has gone fails (MSG_NOSIGNAL) instead of raising SIGPIPE.
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    // Above every descriptor the child keeps (0 to 3), so that none of its dup2 calls meets it.
    const int toolEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, 4);
    close(ends[1]);
    if (toolEnd != -1) {
        m_started->child = Spawn(command, {}, m_started->output, toolEnd);
        close(toolEnd);
    }
    if (m_started->child == -1)
        close(ends[0]);
    else
        m_started->input = ends[0];
}

ToolWithInput::~ToolWithInput()
{
    if (m_started->child != -1)
        Wait();
}

bool ToolWithInput::started() const
{
    return m_started->child != -1;
}

bool ToolWithInput::Write(std::string_view text)
{
    while (!text.empty() && m_started->input != -1) {
        const ssize_t sent = send(m_started->input, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent == -1 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
    return text.empty();
}

void ToolWithInput::CloseInput()
{
    if (m_started->input != -1)
        close(m_started->input);
    m_started->input = -1;
}

ToolRun ToolWithInput::Wait()
{
    CloseInput();
    if (m_started->child == -1)
        return {};
    const pid_t child = std::exchange(m_started->child, -1);
    return Finish(child, m_started->output);
}

}  // namespace quillory
