// Ending the tools in work at once: SIGTERM to their process groups, SIGKILL to what is left after the wait,
// and no tool starting afterwards. Ending is for good, so the test runs in a program of its own.

#include "tools/RunConsoleTool.h"
#include "tools/RunningTools.h"

#include "support/BackgroundRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <future>

namespace quillory {
namespace {

using testing::AwaitEnded;
using testing::AwaitFile;
using testing::TempFolder;

// A shell tool that starts a child in its group, writes both pids and waits; `ignoreTerm` makes both ignore
// SIGTERM.
std::future<ToolRun> StartTool(const TempFolder& folder, const std::string& name, bool ignoreTerm)
{
    const std::string pids = folder.str() + name;
    std::string script = std::string(ignoreTerm ? "trap '' TERM; " : "") + "sleep 60 & echo $$ $! > " + pids
        + ".part; mv " + pids + ".part " + pids + "; wait";
    return std::async(std::launch::async, [script] {
        ToolCommand command("/bin/sh");
        command.Add("-c").Add(script);
        return RunConsoleTool(command);
    });
}

TEST(EndRunningTools, EndsEachToolWithWhatItStartedAndThenStartsNoMore)
{
    TempFolder folder;
    std::future<ToolRun> willing = StartTool(folder, "willing", false);
    std::future<ToolRun> stubborn = StartTool(folder, "stubborn", true);
    ASSERT_TRUE(AwaitFile(folder.path() / "willing"));
    ASSERT_TRUE(AwaitFile(folder.path() / "stubborn"));

    EndRunningTools(std::chrono::milliseconds(200));

    for (auto* run : {&willing, &stubborn}) {
        ToolRun ended = run->get();
        EXPECT_TRUE(ended.started);
        EXPECT_TRUE(ended.signalled);
    }
    for (const char* name : {"willing", "stubborn"}) {
        std::istringstream pids(folder.Read(name));
        pid_t tool = 0, child = 0;
        pids >> tool >> child;
        EXPECT_TRUE(AwaitEnded(tool)) << name;
        EXPECT_TRUE(AwaitEnded(child)) << name << "'s child";
    }

    ToolCommand late("/bin/true");
    EXPECT_FALSE(RunConsoleTool(late).started);
}

}  // namespace
}  // namespace quillory
