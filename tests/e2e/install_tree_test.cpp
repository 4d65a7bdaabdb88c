// cmake --install of the built tree into a prefix of the test's own: what lands where, the links, the desktop
// files as their validators read them, and the installed quillory-cli keeping the user's files per user.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

class InstallTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = new TempFolder;
        ProgramRun install
            = RunProgram({"/usr/bin/cmake", "--install", QUILLORY_BINARY_DIR, "--prefix", prefix->str()});
        ASSERT_EQ(install.exitCode, 0) << install.err;
    }
    static void TearDownTestSuite()
    {
        delete prefix;
        prefix = nullptr;
    }
    static std::string Path(const std::string& relative) { return prefix->str() + relative; }

    static TempFolder* prefix;
};

TempFolder* InstallTreeTest::prefix = nullptr;

TEST_F(InstallTreeTest, EveryPieceLandsInItsPlace)
{
    const char* files[]
        = {"lib/quillory/quillory-cli", "lib/quillory/fi_c44", "lib/quillory/djvudumpm", "lib/quillory/installed",
            "lib/quillory/help/eng.htm", "lib/quillory/languages/russian.ini", "share/metainfo/quillory.metainfo.xml",
            "share/applications/quillory.desktop", "share/man/man1/quillory-cli.1.gz", "share/doc/quillory/copyright",
            "share/doc/quillory/changelog.gz", "share/icons/hicolor/scalable/apps/quillory.svg",
            "share/icons/hicolor/16x16/apps/quillory.png", "share/icons/hicolor/256x256/apps/quillory.png"};
    for (const char* file : files)
        EXPECT_TRUE(fs::is_regular_file(Path(file))) << file;
    // The program folder is found through the resolved path: the PATH entry is a link into it.
    EXPECT_EQ(fs::read_symlink(Path("bin/quillory-cli")), "../lib/quillory/quillory-cli");
    for (const char* tool : {"djvm", "djvmcvt", "djvuextract", "djvumake"}) {
        SCOPED_TRACE(tool);
        EXPECT_TRUE(fs::is_symlink(Path(std::string("lib/quillory/") + tool)));
        EXPECT_EQ(
            fs::canonical(Path(std::string("lib/quillory/") + tool)), fs::canonical(std::string("/usr/bin/") + tool));
    }
    EXPECT_FALSE(fs::exists(Path("lib/quillory/settings.ini")));
    EXPECT_FALSE(fs::exists(Path("lib/quillory/tmp")));
}

TEST_F(InstallTreeTest, TheDesktopFilesPassTheirValidators)
{
    ProgramRun desktop = RunProgram({"/usr/bin/desktop-file-validate", Path("share/applications/quillory.desktop")});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
    EXPECT_EQ(desktop.out + desktop.err, "");
    ProgramRun metainfo
        = RunProgram({"/usr/bin/appstreamcli", "validate", "--no-net", Path("share/metainfo/quillory.metainfo.xml")});
    EXPECT_EQ(metainfo.out.find("\nE:"), std::string::npos) << metainfo.out;
    EXPECT_FALSE(metainfo.out.starts_with("E:")) << metainfo.out;
    EXPECT_NE(metainfo.out.find("Validation"), std::string::npos) << metainfo.out << metainfo.err;
}

TEST_F(InstallTreeTest, TheInstalledProgramKeepsSettingsAndWorkFoldersPerUser)
{
    TempFolder home;
    ProgramRun paths = RunProgram(
        {"/usr/bin/env", "-i", "HOME=" + home.str(), "PATH=/usr/bin:/bin", Path("bin/quillory-cli"), "paths"});
    ASSERT_EQ(paths.exitCode, 0) << paths.err;
    EXPECT_NE(
        paths.out.find("program folder:   " + fs::canonical(Path("lib/quillory")).string() + "/\n"), std::string::npos)
        << paths.out;
    EXPECT_NE(paths.out.find("settings:         " + home.str() + ".config/quillory/settings.ini\n"), std::string::npos);
    EXPECT_NE(paths.out.find("work folders:     " + home.str() + ".cache/quillory/tmp/\n"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(home.str() + ".config/quillory/settings.ini"));
    EXPECT_FALSE(fs::exists(Path("lib/quillory/settings.ini")));
}

}  // namespace
