// quillory-cli with a work folder, an output folder or the temporary folder on a small file system (a tmpfs,
// mounted by root; other users skip): no room for the split stops the run before it, and a tool that fails on
// a full disk is reported with the disk.

#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// A tmpfs of `size` (mount's option, "8k") on a folder of its own, unmounted at the end.
class SmallDisk {
public:
    SmallDisk(const fs::path& folder, const std::string& size)
        : m_folder(folder)
    {
        fs::create_directories(folder);
        m_mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // Writes into it until it is full.
    void Fill() const { std::ofstream(m_folder / "filler") << std::string(1 << 20, 'x'); }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

class CliFullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        ASSERT_EQ(RunProgram({QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", sample.str()}).exitCode, 0);
    }
    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }

    ProgramFolderCopy program;
    TempFolder sample;
    TempFolder elsewhere;
};

TEST_F(CliFullDiskTest, AWorkFolderWithoutRoomForTheSplitStopsTheRunWithTheSpaceNeededAndFree)
{
    SmallDisk disk(program / "tmp", "64k");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_EQ(Cli({"convert", sample.str() + "subscans"}).exitCode, 0);

    ProgramRun insert = Cli({"insert", "--target", sample.str() + "book.djvu", "--output", elsewhere.str() + "out.djvu",
        sample.str() + "subscans"});

    EXPECT_EQ(insert.exitCode, 1);
    const std::regex says("The work folder " + program / "tmp/" + " has 0\\.[0-9] MiB free, but splitting \""
        + sample.str() + "book\\.djvu\" and rebuilding its pages needs about 0\\.[0-9] MiB\\.");
    EXPECT_TRUE(std::regex_search(insert.err, says)) << insert.err;
    EXPECT_TRUE(fs::is_empty(program / "tmp/file"));  // stopped before the split
    EXPECT_FALSE(fs::exists(elsewhere.str() + "out.djvu"));
}

TEST_F(CliFullDiskTest, AJoinOntoAFullDiskNamesTheDisk)
{
    const std::string outputFolder = elsewhere.str() + "small";
    SmallDisk disk(outputFolder, "8k");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    disk.Fill();
    ASSERT_EQ(Cli({"convert", sample.str() + "subscans"}).exitCode, 0);

    ProgramRun insert = Cli({"insert", "--target", sample.str() + "book.djvu", "--output", outputFolder + "/out.djvu",
        sample.str() + "subscans"});

    EXPECT_EQ(insert.exitCode, 1);
    EXPECT_NE(insert.err.find("The disk that holds \"" + outputFolder + "\" is full (0 KiB free)."), std::string::npos)
        << insert.err;
}

TEST_F(CliFullDiskTest, AnEncoderWhoseTemporaryFolderIsFullNamesThatDisk)
{
    const std::string temporary = elsewhere.str() + "tmp";
    SmallDisk disk(temporary, "8k");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    disk.Fill();

    // Only the program's: the test's own captures are in the temporary folder too.
    ProgramRun convert = RunProgram({"/usr/bin/env", "TMPDIR=" + temporary, program / "quillory-cli", "convert",
        "--jobs", "1", sample.str() + "subscans"});

    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_NE(convert.err.find("The disk that holds \"" + temporary + "\" is full (0 KiB free)."), std::string::npos)
        << convert.err;
}

}  // namespace
