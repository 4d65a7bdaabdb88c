// quillory-cli convert and the images that would not fit in memory: header bombs of each format refused from
// their headers before fi_c44 starts, and c44 ended by the out-of-memory killer's signal.

#include "support/HeaderBombs.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

class CliMemoryTest : public ::testing::Test {
protected:
    ProgramRun Convert() const { return RunProgram({program / "quillory-cli", "convert", "--jobs", "1", scans.str()}); }
    // Puts a shell script in the place of the program folder's tool `name`.
    void InstallScript(const std::string& name, const std::string& body) const
    {
        fs::remove(program / name);
        const std::string script = scans.Write(name + ".sh", "#!/bin/sh\n" + body);
        fs::copy_file(script, program / name);
        fs::remove(script);
        fs::permissions(program / name, fs::perms::owner_all);
    }

    ProgramFolderCopy program;
    TempFolder scans;
    TempFolder marks;
};

TEST_F(CliMemoryTest, AHeaderBombOfEachFormatIsRefusedFromItsHeaderBeforeTheEncoderStarts)
{
    InstallScript("fi_c44", "touch " + marks.str() + "started\nexit 1\n");
    for (const HeaderBomb& bomb : HeaderBombs()) {
        SCOPED_TRACE(bomb.name);
        const std::string path = scans.Write(bomb.name, bomb.bytes);

        ProgramRun run = Convert();

        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::string says = "The header of \"" + path + "\" says it is " + std::to_string(bomb.width) + " x "
            + std::to_string(bomb.height) + " pixels, more than its ";
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(marks.str() + "started"));
        fs::remove(path);
    }
}

TEST_F(CliMemoryTest, C44EndedBySigkillIsNamedWithTheAdviceThatMemoryMayHaveRunOut)
{
    ASSERT_EQ(RunProgram({"/usr/bin/convert", "-size", "40x30", "xc:orange", scans.str() + "p1.sep.ppm"}).exitCode, 0);
    InstallScript("c44", "kill -KILL $$\n");

    ProgramRun run = Convert();

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("c44 was ended by signal SIGKILL (Killed) on \"" + scans.str()
                  + "p1.sep.ppm\". The system "
                    "may have run out of memory."),
        std::string::npos)
        << run.err;
}

}  // namespace
