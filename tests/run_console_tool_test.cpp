/*
 * Runs real child processes and checks how RunConsoleTool and ToolWithInput start them, feed them,
 * collect their output and report their end. Most of the fixture's tests start a copy of a report
 * tool, which writes the arguments, folder, environment and descriptors it sees to a file;
 * ReadReport turns that file back into values to compare. Where the output or the timing matters,
 * a short /bin/sh script takes the tool's place. Tests that change signals or environment
 * variables put them back, since the child inherits them and later tests share the process. The
 * last test stops a running tool from a second thread through a ToolStop.
 */
#include "tools/RunConsoleTool.h"

#include "platform/ChildSignals.h"

#include "support/ProcessRunning.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::ProcessRunning;
using testing::TempFolder;

// The records that the report tool wrote: every value of each name, in order.
using Report = std::map<std::string, std::vector<std::string>>;

// Reads records made of a name, a length, one separator, that many bytes and one closing
// character. The length decides where a value ends, so spaces and line breaks in it survive: after
// "arg 9" and the separator, "two words" is read as one value of nine bytes. A length of 0 gives
// an empty value, and an empty text an empty report.
Report ReadReport(const std::string& text)
{
    Report report;
    std::istringstream in(text);
    std::string name;
    std::size_t length = 0;
    while (in >> name >> length) {
        // Skips exactly one character; skipping all white space here would eat the start of a
        // value such as "  ".
        in.get();
        std::string value(length, '\0');
        in.read(value.data(), static_cast<std::streamsize>(length));
        in.get();
        report[name].push_back(value);
    }
    return report;
}

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
public:
    // Keeps the pointer, not a copy, so the name must outlive the object; the callers pass
    // literals.
    ScopedVariable(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        // The old value is copied before Set runs, as setenv may invalidate what getenv returned.
        // A variable that was not set leaves m_old empty, and the destructor then unsets it again.
        if (const char* old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    ~ScopedVariable() { Set(m_old); }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // No value unsets the variable, while an empty string sets it to nothing; the TMPDIR test
    // needs that difference.
    void Set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

class RunConsoleToolTest : public ::testing::Test {
protected:
    RunConsoleToolTest()
    {
        // Quotes, blanks and a dollar sign in the folder's name would break the start if the path
        // went through a shell unquoted.
        fs::path folder = m_temp.path() / "tools \"dir\" with 'blanks' $x";
        fs::create_directories(folder);
        m_toolPath = (folder / "report tool").string();
        fs::copy_file(QUILLORY_REPORT_TOOL, m_toolPath);
        m_reportPath = m_temp.str() + "report.txt";
    }

    // The report tool asked to end as `end`, with `arguments` after its two own ones.
    ToolCommand ReportCommand(const std::string& end, const std::vector<std::string>& arguments = {}) const
    {
        ToolCommand command(m_toolPath);
        // The report tool takes these two first, in this order: where to write, then how to end,
        // as in "exit:3" or "signal:15".
        command.AddPath(m_reportPath).Add(end);
        for (const std::string& argument : arguments)
            command.Add(argument);
        return command;
    }
    // Runs the tool to its end before reading the file. An empty working directory stands for the
    // caller's own.
    Report RunReport(const std::string& workingDirectory = {})
    {
        ToolRun run = RunConsoleTool(ReportCommand("exit:0"), workingDirectory);
        EXPECT_TRUE(run.Succeeded());
        return ReadReport(m_temp.Read("report.txt"));
    }
    // Tells whether a tool ran at all, independently of what ToolRun claims.
    bool ReportWritten() const { return fs::exists(m_reportPath); }

    TempFolder m_temp;
    std::string m_toolPath;
    std::string m_reportPath;
};

TEST_F(RunConsoleToolTest, EachArgumentArrivesUnchanged)
{
    const std::vector<std::string> arguments = {
        "two words",
        "say \"hi\"",
        "$HOME",
        "it's",
        "a;b",
        "-leading",
        "--",
        "Ünïcødé ёлка",
        "",
        "  ",
        "*",
        "back\\slash\\\"",
        "`id`",
        "a|b>c",
        "tab\there",
        "line\nbreak",
    };
    ToolRun run = RunConsoleTool(ReportCommand("exit:0", arguments));
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.Succeeded());

    // The tool reports its whole argument vector, so its own path comes first, then its two own
    // arguments.
    std::vector<std::string> expected = {m_toolPath, m_reportPath, "exit:0"};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(ReadReport(m_temp.Read("report.txt"))["arg"], expected);
}

// The system keeps only the low eight bits of an exit code, and they are read back as signed: -2
// leaves as 254 and returns as 254 - 256 = -2, so "exit:-2" and "exit:254" look the same. 127, a
// shell's code for a command not found, must still count as a started tool.
TEST_F(RunConsoleToolTest, ExitCodesComeBackAsSignedBytes)
{
    const struct {
        std::string end;
        int exitCode;
    } cases[] = {{"exit:0", 0}, {"exit:1", 1}, {"exit:-2", -2}, {"exit:-3", -3}, {"exit:254", -2}, {"exit:255", -1},
        {"exit:127", 127}, {"exit:64", 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        ToolRun run = RunConsoleTool(ReportCommand(c.end));
        EXPECT_TRUE(run.started);
        EXPECT_FALSE(run.signalled);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.Succeeded(), c.exitCode == 0);
    }
}

TEST_F(RunConsoleToolTest, AToolEndedByASignalFailed)
{
    // The caller's ignored and blocked signals do not reach the tool.
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldTerm { };
    sigaction(SIGTERM, &ignore, &oldTerm);
    sigset_t hangUp, oldMask;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &hangUp, &oldMask);

    // SIGTERM is the ignored one and SIGHUP the blocked one; both states survive an exec, so
    // without a reset in the child neither would end the tool. SIGKILL can be neither ignored nor
    // blocked.
    for (int signalNumber : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signalNumber);
        ToolRun run = RunConsoleTool(ReportCommand("signal:" + std::to_string(signalNumber)));
        EXPECT_TRUE(run.started);
        EXPECT_TRUE(run.signalled);
        EXPECT_FALSE(run.Succeeded());
    }

    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
}

// While SIGCHLD is ignored, the system discards the status of ended children and waiting for one
// fails. The run then has endUnknown set, even for a tool that exited with 0, and must not pass as
// a success.
TEST_F(RunConsoleToolTest, AnIgnoredSigchldHidesTheStatusUntilItIsReset)
{
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    struct sigaction old { };
    sigaction(SIGCHLD, &ignore, &old);
    for (const char* end : {"exit:0", "exit:1"}) {
        SCOPED_TRACE(end);
        ToolRun run = RunConsoleTool(ReportCommand(end));
        EXPECT_TRUE(run.started);
        EXPECT_TRUE(run.endUnknown);
        EXPECT_FALSE(run.Succeeded()) << "a tool whose end could not be read counts as a success";
    }

    ResetChildSignal();
    ToolRun failing = RunConsoleTool(ReportCommand("exit:1"));
    EXPECT_FALSE(failing.endUnknown);
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_TRUE(RunConsoleTool(ReportCommand("exit:0")).Succeeded());
    sigaction(SIGCHLD, &old, nullptr);
}

TEST_F(RunConsoleToolTest, AToolThatCannotBeStartedIsReportedSo)
{
    // The tool is prepared by a function so that its files are made only when its case runs. No
    // case may write the report, so one check after each run serves them all.
    const struct {
        const char* name;
        std::function<std::string()> prepareTool;
        std::string workingDirectory;
    } cases[] = {
        {"missing", [&] { return m_temp.str() + "no such tool"; }, ""},
        {"not executable",
            [&] {
                std::string path = m_temp.str() + "plain copy";
                fs::copy_file(QUILLORY_REPORT_TOOL, path);
                fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
                return path;
            },
            ""},
        {"executable text that no loader takes",
            [&] {
                // The script has no "#!" line, so the system refuses to execute it although its
                // mode allows that. Some ways of starting a program then hand the text to a shell;
                // here that would create the report file, since "$1" is the report path.
                std::string path = m_temp.Write("script", "echo started >\"$1\"\n");
                fs::permissions(path, fs::perms::owner_all);
                return path;
            },
            ""},
        {"a folder", [&] { return m_temp.str(); }, ""},
        {"missing working directory", [&] { return m_toolPath; }, m_temp.str() + "no such folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolCommand command(c.prepareTool());
        command.AddPath(m_reportPath).Add("exit:0");
        ToolRun run = RunConsoleTool(command, c.workingDirectory);
        EXPECT_FALSE(run.started);
        EXPECT_FALSE(run.Succeeded());
        EXPECT_FALSE(ReportWritten());
    }
}

TEST_F(RunConsoleToolTest, RunsInTheGivenWorkingDirectoryOrTheCallers)
{
    fs::path folder = m_temp.path() / "work dir \"x\"";
    fs::create_directories(folder);
    EXPECT_EQ(RunReport(folder.string())["cwd"], std::vector<std::string> {folder.string()});
    EXPECT_EQ(RunReport()["cwd"], std::vector<std::string> {fs::current_path().string()});
}

TEST_F(RunConsoleToolTest, ToolsGetAUtf8LocaleAndTheRestOfTheEnvironment)
{
    ScopedVariable mark("QUILLORY_TEST_MARK", "kept $ value");
    // LC_CTYPE overrides LANG, so it must be out of the way for the second block, where LANG alone
    // decides.
    ScopedVariable lcCtype("LC_CTYPE", std::nullopt);
    {
        // LC_ALL overrides the other locale variables, so a value of "C" has to be replaced for
        // the tool. In the block below LANG already names UTF-8 and no LC_ALL is added.
        ScopedVariable lcAll("LC_ALL", "C");
        Report report = RunReport();
        EXPECT_EQ(report["LC_ALL"], std::vector<std::string> {"C.UTF-8"});
        EXPECT_EQ(report["QUILLORY_TEST_MARK"], std::vector<std::string> {"kept $ value"});
    }
    {
        ScopedVariable lcAll("LC_ALL", std::nullopt);
        ScopedVariable lang("LANG", "C.UTF-8");
        Report report = RunReport();
        EXPECT_EQ(report.count("LC_ALL"), 0U);
        EXPECT_EQ(report["LANG"], std::vector<std::string> {"C.UTF-8"});
    }
}

TEST_F(RunConsoleToolTest, NoDescriptorBeyondTheStandardOnesReachesTheTool)
{
    // Opened without O_CLOEXEC, so an exec would pass it on; it stays open until the run is over.
    int inheritable = open(m_toolPath.c_str(), O_RDONLY);
    ASSERT_GE(inheritable, 3);
    Report report = RunReport();
    close(inheritable);
    EXPECT_EQ(report.count("fd"), 0U);
    // Shows that the report was really read; an empty one would also have no "fd".
    EXPECT_EQ(report["arg"].size(), 3U);
}

// A Ctrl-C in a terminal signals the whole foreground process group; a tool in a group of its own finishes
// the file it works on, and the caller decides what the interrupt means.
TEST_F(RunConsoleToolTest, AToolRunsInAProcessGroupOfItsOwn)
{
    Report report = RunReport();
    ASSERT_EQ(report["pgid"].size(), 1U);
    // A process whose group number equals its own process number leads that group.
    EXPECT_EQ(report["pgid"], report["pid"]);
    EXPECT_NE(report["pgid"][0], std::to_string(getpgrp()));
}

ToolRun RunScript(const std::string& script)
{
    ToolCommand command("/bin/sh");
    command.Add("-c").Add(script);
    return RunConsoleTool(command);
}

// Both streams arrive in one string in the order written, also when the tool fails.
TEST_F(RunConsoleToolTest, CollectsWhatTheToolWritesOnItsOutputAndError)
{
    ToolRun run = RunScript("echo to-out; echo to-err >&2; exit 3");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "to-out\nto-err\n");
}

TEST_F(RunConsoleToolTest, KeepsTheEndOfALongOutput)
{
    // The script writes 18890 bytes: 10 lines of 7, 90 of 8, 900 of 9 and 1000 of 10. What exceeds
    // kKeptOutput is dropped from the front.
    ToolRun run = RunScript("i=0; while [ $i -lt 2000 ]; do echo line $i; i=$((i+1)); done");
    EXPECT_EQ(run.output.size(), kKeptOutput);
    EXPECT_TRUE(run.output.ends_with("line 1998\nline 1999\n")) << run.output.substr(run.output.size() - 40);
}

// Neither a tool that reads its input nor a process it leaves behind holding its output keeps the caller waiting.
TEST_F(RunConsoleToolTest, InputIsEmptyAndALeftoverProcessDoesNotHoldTheCaller)
{
    EXPECT_EQ(RunScript("cat; echo read-all").output, "read-all\n");
    EXPECT_EQ(RunScript("sleep 2 & echo started").output, "started\n");
}

// Only builds the command, for tests that pass it to ToolWithInput or run it under a ToolStop.
ToolCommand ScriptCommand(const std::string& script)
{
    ToolCommand command("/bin/sh");
    command.Add("-c").Add(script);
    return command;
}

// A tool with input reads what the caller writes while it runs, and its end once Wait comes; the caller's end of
// its input is no descriptor of the tool's beyond the standard ones.
TEST_F(RunConsoleToolTest, AToolWithInputReadsWhatIsWrittenUntilTheInputEnds)
{
    ToolWithInput reader(ScriptCommand("while read line; do echo \"got $line\"; done; echo end"));
    ASSERT_TRUE(reader.started());
    EXPECT_TRUE(reader.Write("one\n"));
    EXPECT_TRUE(reader.Write("two\n"));
    // The script prints "end" only after its read meets the end of the input, which Wait brings
    // about.
    ToolRun run = reader.Wait();
    EXPECT_TRUE(run.Succeeded());
    EXPECT_EQ(run.output, "got one\ngot two\nend\n");

    ToolWithInput report(ReportCommand("exit:0"));
    ASSERT_TRUE(report.Wait().Succeeded());
    EXPECT_EQ(ReadReport(m_temp.Read("report.txt")).count("fd"), 0U);
}

// A write to a tool that has ended fails, and does not end the caller by SIGPIPE; so does one after the input
// was closed, and every write to a tool that could not start.
TEST_F(RunConsoleToolTest, WritingToAToolWithInputThatHasGoneFailsQuietly)
{
    ToolWithInput quitter(ScriptCommand("exit 4"));
    ASSERT_TRUE(quitter.started());
    const std::string block(65536, 'x');
    int writes = 0;
    // The first writes may succeed, because the shell may not have exited yet or the system
    // buffers them. The limit of 1000 ends the loop should no write fail.
    while (writes < 1000 && quitter.Write(block))
        ++writes;
    EXPECT_LT(writes, 1000);
    EXPECT_EQ(quitter.Wait().exitCode, 4);

    ToolWithInput closed(ScriptCommand("cat >/dev/null"));
    closed.CloseInput();
    EXPECT_FALSE(closed.Write("late\n"));
    EXPECT_TRUE(closed.Wait().Succeeded());

    ToolWithInput missing(ToolCommand(m_temp.str() + "no such tool"));
    EXPECT_FALSE(missing.started());
    EXPECT_FALSE(missing.Write("x"));
    EXPECT_FALSE(missing.Wait().started);
}

// The output is held without a temporary folder: a TMPDIR that is empty or names nothing changes nothing.
TEST_F(RunConsoleToolTest, CollectsTheOutputWhateverTmpdirSays)
{
    for (const char* tmpdir : {"", "/no/such/folder"}) {
        ScopedVariable variable("TMPDIR", tmpdir);
        EXPECT_EQ(RunScript("echo said").output, "said\n") << '"' << tmpdir << '"';
    }
}

// A stop ends the tool that runs under it with what the tool started (its process group), and keeps any further
// tool under it from starting; a tool under no stop runs as before.
TEST(ToolStop, EndsItsToolWithTheToolsChildrenAndStartsNoFurtherOne)
{
    using namespace std::chrono_literals;
    TempFolder temp;
    const std::string child = temp.str() + "child";
    ToolStop stop;
    // Without the stop, the tool and its child would end after a minute.
    std::thread stopper([&] {
        // Waits up to 6000 times 10 ms, a minute, for the child's file, so that the stop comes
        // when the child is already running.
        for (int i = 0; i < 6000 && !fs::exists(child); ++i)
            std::this_thread::sleep_for(10ms);
        stop.Stop();
    });
    // The process number goes to a ".new" file that is then renamed, so once "child" exists it is
    // complete. The closing "wait" keeps the shell alive until the stop.
    const ToolRun run = RunConsoleTool(
        ScriptCommand("sleep 60 & echo $! > '" + child + ".new' && mv '" + child + ".new' '" + child + "'; wait"), {},
        &stop);
    stopper.join();
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.signalled);
    EXPECT_EQ(run.signal, SIGTERM);
    const std::string childPid = temp.Read("child").substr(0, temp.Read("child").find('\n'));
    // The run waits for the shell, not for the shell's child, whose end may show a little later;
    // hence the polling.
    for (int i = 0; i < 6000 && ProcessRunning(childPid); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(ProcessRunning(childPid));

    // The stop stays set after its tool has ended, which is why the next command under it does not
    // start.
    EXPECT_TRUE(stop.IsStopped());
    EXPECT_FALSE(RunConsoleTool(ScriptCommand("exit 0"), {}, &stop).started);
    EXPECT_TRUE(RunConsoleTool(ScriptCommand("exit 0")).Succeeded());
}

}  // namespace
}  // namespace quillory
