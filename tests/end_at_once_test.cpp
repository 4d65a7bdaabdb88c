// The window's end by SIGTERM or SIGHUP: the running tools end with their process groups, the recorded temporary
// files go, and the program ends with the signal's status. Each end is for good, so each runs in a child.

#include "app/EndAtOnce.h"
#include "app/TemporaryNames.h"
#include "tools/RunConsoleTool.h"

#include "support/BackgroundRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

namespace quillory {
namespace {

using testing::AwaitEnded;
using testing::AwaitFile;
using testing::TempFolder;

TEST(EndAtOnceDeathTest, TerminationEndsTheToolsRemovesTheRecordedFilesAndEndsWithItsStatus)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child sees the folder made here
    for (int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        TempFolder folder;
        const std::string pidFile = folder.str() + "tool";
        EXPECT_EXIT(
            {
                EndAtOnceOnTermination();
                SetTerminationCleanup({{}, {}, folder.str()});
                MakeRecordedTemporary(folder.str(), folder.str() + "out.djvu", ".joining");
                std::thread run([&] {
                    ToolCommand tool("/bin/sh");
                    tool.Add("-c").Add("echo $$ > " + pidFile + ".part; mv " + pidFile + ".part " + pidFile
                        + "; while :; do sleep 0.01; done");
                    RunConsoleTool(tool);
                });
                if (AwaitFile(pidFile))
                    kill(getpid(), signalNumber);
                run.join();
                // The signal's thread ends the program once it has removed the files; 30 s at most.
                for (int i = 0; i < 3000; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                _exit(0);
            },
            ::testing::ExitedWithCode(128 + signalNumber), "");
        ASSERT_TRUE(std::filesystem::exists(pidFile));
        EXPECT_TRUE(AwaitEnded(std::stoi(folder.Read("tool")))) << "the tool was left running";
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".joining")) << entry.path();
    }
}

}  // namespace
}  // namespace quillory
