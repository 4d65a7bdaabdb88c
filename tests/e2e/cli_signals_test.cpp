// quillory-cli ended during a slow tool, on images made by ImageMagick and books made by cjb2 and djvm: a second
// Ctrl-C, SIGTERM and SIGHUP (a closed terminal) end the tools and remove what they wrote; SIGKILL leaves the tools
// to their parent-death signal, and the next run removes what is left. A tool that outlives a killed run holds the
// run lock until it ends.

#include "e2e/DjVuDocuments.h"
#include "support/BackgroundRun.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// TMPDIR names a folder of the test's own while the object lives.
class OwnTemporaryFolder {
public:
    OwnTemporaryFolder()
    {
        if (const char* value = std::getenv("TMPDIR"))
            m_saved = value;
        setenv("TMPDIR", m_folder.path().c_str(), 1);
    }
    ~OwnTemporaryFolder()
    {
        if (m_saved)
            setenv("TMPDIR", m_saved->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    const fs::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    std::optional<std::string> m_saved;
};

// The names in a folder, hidden ones too, sorted.
std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Slowed {
    std::string tool;  // replaced in the program folder by a script that, at work, starts its file and holds on
    std::string workOption;  // the first argument of the call to hold ("" for every call)
    std::string fileArgument;  // the script's expression of the file it writes
    std::vector<std::string> arguments;
};

class CliSignalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        scan = work.Write("scans/p001.sep.ppm");
        Tool("convert", {"-size", "90x120", "gradient:red-blue", "-depth", "8", scan});
        std::vector<std::string> bundle {"-c", work.str() + "book.djvu"};
        Tool("convert", {"-size", "90x120", "xc:white", "-monochrome", work.str() + "page.pbm"});
        Tool("cjb2", {"-dpi", "100", work.str() + "page.pbm", work.str() + "page.djvu"});
        Tool("djvm", {"-c", work.str() + "book.djvu", work.str() + "page.djvu"});
        book = work.str() + "book.djvu";
        output = outputs.str() + "out.djvu";
        ASSERT_EQ(Cli({"convert", scan}).exitCode, 0);
    }

    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }

    // Puts the slow script in the tool's place; `ignoringTerm`: it outlives SIGTERM. It notes its file by the path
    // behind it (fi_c44 gives c44 /dev/fd/N).
    void Slow(const Slowed& slowed, bool ignoringTerm)
    {
        const fs::path replaced = program / slowed.tool;
        std::error_code error;
        fs::remove(replaced, error);
        const std::string real = "/usr/bin/" + slowed.tool;
        std::string script = "#!/bin/sh\n";
        if (!slowed.workOption.empty())
            script += "if [ \"$1\" != " + slowed.workOption + " ]; then exec " + real + " \"$@\"; fi\n";
        script += std::string(ignoringTerm ? "trap '' TERM\n" : "") + "for argument; do last=$argument; done\n"
            + "echo part > \"" + slowed.fileArgument + "\"\necho $$ $PPID \"$(readlink -f \"" + slowed.fileArgument + "\")\" > "
            + work.str() + "slow.part; mv " + work.str() + "slow.part " + work.str()
            + "slow\nwhile :; do sleep 0.01 3>&-; done\n";
        fs::copy_file(work.Write("slow-" + slowed.tool, script), replaced);
        fs::permissions(replaced, fs::perms::owner_all);
        fs::remove(work.path() / "slow", error);
    }
    void Restore(const Slowed& slowed)
    {
        fs::remove(program / slowed.tool);
        if (slowed.tool != "c44")  // fi_c44 takes c44 from PATH when none is beside it
            fs::create_symlink("/usr/bin/" + slowed.tool, program / slowed.tool);
    }

    std::vector<Slowed> Tools() const
    {
        return {
            {"djvmcvt", "-b", "$last", {"insert", "--target", book, "--output", output, scan}},
            {"c44", "", "$last", {"convert", scan}},
            {"djvm", "-c", "$2", {"view", scan}},
        };
    }

    ProgramFolderCopy program;
    TempFolder work;
    TempFolder outputs;
    std::string scan;
    std::string book;
    std::string output;
};

// What the slow tool told of itself.
struct SlowTool {
    pid_t pid = 0;
    pid_t parent = 0;
    std::string file;
};

SlowTool ReadSlowTool(const std::string& text)
{
    SlowTool tool;
    std::istringstream in(text);
    in >> tool.pid >> tool.parent;
    std::getline(in >> std::ws, tool.file);
    return tool;
}

TEST_F(CliSignalsTest, EachEndDuringASlowToolEndsItsToolsAndLeavesNoFileAfterTheNextRun)
{
    struct Case {
        std::vector<int> signals;
        int status;  // -1: ended by the signal itself
    };
    const Case cases[] = {{{SIGINT, SIGINT}, 130}, {{SIGTERM}, 143}, {{SIGHUP}, 129}, {{SIGKILL}, -1}};
    OwnTemporaryFolder temporary;
    for (const Slowed& slowed : Tools()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(slowed.tool + " " + std::to_string(c.signals.back()));
            // A view has no stop: its first Ctrl-C ends it.
            const std::vector<int> signals
                = slowed.tool == "djvm" && c.signals.size() == 2 ? std::vector<int> {SIGINT} : c.signals;
            Slow(slowed, false);
            std::vector<std::string> command {program / "quillory-cli"};
            command.insert(command.end(), slowed.arguments.begin(), slowed.arguments.end());
            BackgroundRun run(command);
            ASSERT_TRUE(AwaitFile(work.path() / "slow"));
            const SlowTool tool = ReadSlowTool(work.Read("slow"));
            ASSERT_TRUE(fs::exists(tool.file));
            for (std::size_t i = 0; i < signals.size(); ++i) {
                kill(run.pid(), signals[i]);
                if (i + 1 < signals.size()) {
                    ASSERT_TRUE(run.AwaitErr("press Ctrl-C again to quit at once.\n"));
                }
            }
            ProgramRun ended = run.Wait();

            if (c.status == -1) {
                EXPECT_EQ(run.endSignal(), SIGKILL);
            } else {
                EXPECT_EQ(ended.exitCode, c.status) << ended.err;
                EXPECT_EQ(LastLine(ended.err), "quillory-cli: Ending at once.");
            }
            EXPECT_EQ(ended.out, "");
            EXPECT_TRUE(AwaitEnded(tool.pid)) << slowed.tool << " was left running";
            if (slowed.tool == "c44") {
                EXPECT_TRUE(AwaitEnded(tool.parent)) << "fi_c44 was left running";
            }
            if (c.status != -1 || slowed.tool == "c44") {
                EXPECT_FALSE(fs::exists(tool.file)) << tool.file;
            }
            EXPECT_FALSE(fs::exists(output));
            for (const std::string& name : NamesIn(temporary.path())) {  // the test's own folders lie there too
                EXPECT_TRUE(name.starts_with("quillory-test-")) << "fi_c44's image was left: " << name;
            }

            Restore(slowed);
            ProgramRun next = Cli(slowed.arguments);
            EXPECT_EQ(next.exitCode, 0) << next.err;
            if (slowed.tool != "djvm") {  // view.djvu is the view's result, made afresh by the next one
                EXPECT_FALSE(fs::exists(tool.file)) << "the next run left " << tool.file;
            }
            EXPECT_EQ(NamesIn(outputs.path()),
                slowed.tool == "djvmcvt" ? std::vector<std::string> {"out.djvu"} : std::vector<std::string>());
            for (const std::string& name : NamesIn(program / "tmp/images")) {
                EXPECT_EQ(name.find(".djvu."), std::string::npos) << "an encoder's pic was left: " << name;
            }
            fs::remove(output);
        }
    }
}

TEST_F(CliSignalsTest, AToolThatOutlivesAKilledRunHoldsTheRunLockUntilItEnds)
{
    const Slowed join = Tools().front();
    Slow(join, true);
    std::vector<std::string> command {program / "quillory-cli"};
    command.insert(command.end(), join.arguments.begin(), join.arguments.end());
    BackgroundRun run(command);
    ASSERT_TRUE(AwaitFile(work.path() / "slow"));
    const SlowTool tool = ReadSlowTool(work.Read("slow"));
    kill(run.pid(), SIGKILL);
    run.Wait();
    ASSERT_EQ(kill(tool.pid, 0), 0) << "the tool did not outlive its parent-death signal";

    ProgramRun refused = Cli({"view", scan});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Another Quillory run is using"), std::string::npos) << refused.err;

    kill(tool.pid, SIGKILL);
    ASSERT_TRUE(AwaitEnded(tool.pid));
    Restore(join);
    ProgramRun next = Cli(join.arguments);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_FALSE(fs::exists(tool.file)) << "the next run left " << tool.file;
}

}  // namespace
