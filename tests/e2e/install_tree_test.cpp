// cmake --install --strip of the built tree into a prefix of the test's own: what lands where, the links, the
// desktop files as their validators read them, the man pages, the installed quillory-cli keeping the user's files
// per user, the removal by the install manifest, and the uninstall that leaves the prefix as it was.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// Checks what an install leaves on disk. The fixture runs cmake's install once, stripped, into a
// temporary prefix, and its tests then read that one shared tree through Path(), so a test must
// leave it unchanged; the one that removes files works on a copy. The build folder's manifest
// describes the latest install into whatever prefix, so the fixture's manifest test has to read it
// before another install overwrites it. The Uninstall test stands outside the fixture because it
// makes installs of its own and compares the folder before and after.
class InstallTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = new TempFolder;
        // All of the install is its one component: naming it writes the manifest to a file of its own, not to
        // install_manifest.txt, the developer's record of their own install.
        ProgramRun install = RunProgram({"/usr/bin/cmake", "--install", QUILLORY_BINARY_DIR, "--prefix", prefix->str(),
            "--strip", "--component", "Unspecified"});
        ASSERT_EQ(install.exitCode, 0) << install.err;
    }
    static void TearDownTestSuite()
    {
        delete prefix;
        prefix = nullptr;
    }
    // Plain concatenation: str() has to end with a slash and `relative` must not begin with one.
    static std::string Path(const std::string& relative) { return prefix->str() + relative; }

    static TempFolder* prefix;
};

TempFolder* InstallTreeTest::prefix = nullptr;

TEST_F(InstallTreeTest, EveryPieceLandsInItsPlace)
{
    const char* files[] = {"lib/quillory/quillory-cli", "lib/quillory/fi_c44", "lib/quillory/modules/fi_c44_align.so",
        "lib/quillory/djvudumpm", "lib/quillory/installed", "share/quillory/help/eng.htm",
        "share/quillory/languages/russian.ini", "share/metainfo/" QUILLORY_APP_ID ".metainfo.xml",
        "share/applications/" QUILLORY_APP_ID ".desktop", "share/man/man1/quillory-cli.1.gz",
        "share/doc/quillory/copyright", "share/doc/quillory/changelog.gz",
        "share/icons/hicolor/scalable/apps/quillory.svg", "share/icons/hicolor/16x16/apps/quillory.png",
        "share/icons/hicolor/256x256/apps/quillory.png"};
    // is_regular_file follows links, so this proves a readable target, not that the entry is no
    // link; links get their own checks below.
    for (const char* file : files)
        EXPECT_TRUE(fs::is_regular_file(Path(file))) << file;
    // The program folder is found through the resolved path: the PATH entry is a link into it.
    EXPECT_EQ(fs::read_symlink(Path("bin/quillory-cli")), "../lib/quillory/quillory-cli");
    // Both sides are resolved to the end, so a tool that is itself a link in /usr/bin still
    // compares equal. A copied tool fails the is_symlink check, and a dangling link makes
    // canonical throw.
    for (const char* tool : {"bzz", "djvm", "djvmcvt", "djvuextract", "djvumake"}) {
        SCOPED_TRACE(tool);
        EXPECT_TRUE(fs::is_symlink(Path(std::string("lib/quillory/") + tool)));
        EXPECT_EQ(
            fs::canonical(Path(std::string("lib/quillory/") + tool)), fs::canonical(std::string("/usr/bin/") + tool));
    }
    // The alignment's module is read by fi_c44, not run.
    EXPECT_EQ(fs::status(Path("lib/quillory/modules/fi_c44_align.so")).permissions() & fs::perms::all, fs::perms(0644));
    // Settings and work folders belong to the user's home, help and languages to share/quillory,
    // so none of them may appear beside the programs.
    EXPECT_FALSE(fs::exists(Path("lib/quillory/settings.ini")));
    EXPECT_FALSE(fs::exists(Path("lib/quillory/tmp")));
    EXPECT_FALSE(fs::exists(Path("lib/quillory/help")));
    EXPECT_FALSE(fs::exists(Path("lib/quillory/languages")));
}

TEST_F(InstallTreeTest, TheExecutablesAreStripped)
{
    for (const char* program : {"quillory-cli", "fi_c44", "modules/fi_c44_align.so", "djvudumpm", "djvupagecheck"}) {
        SCOPED_TRACE(program);
        ProgramRun sections = RunProgram({"/usr/bin/readelf", "--section-headers", Path("lib/quillory/") + program});
        // Stops here on failure, because the empty output of a failed readelf would satisfy both
        // searches below.
        ASSERT_EQ(sections.exitCode, 0) << sections.err;
        EXPECT_EQ(sections.out.find(".debug_info"), std::string::npos);
        // A stripped program keeps .dynsym for the dynamic linker; that name does not contain
        // ".symtab", so it does not match.
        EXPECT_EQ(sections.out.find(".symtab"), std::string::npos);
    }
}

TEST_F(InstallTreeTest, TheMenuEntryStartsTheProgramOfItsPrefix)
{
    std::ifstream entry(Path("share/applications/" QUILLORY_APP_ID ".desktop"));
    std::string exec;
    for (std::string line; std::getline(entry, line);) {
        // "TryExec=" does not start with "Exec=", so it is passed over. A missing file or line
        // leaves `exec` empty and the comparison fails.
        if (line.starts_with("Exec="))
            exec = line.substr(5);
    }
    // The prefix is first given at install time, so the absolute path in the entry must be written
    // then, not when the tree is configured.
    EXPECT_EQ(exec, Path("bin/quillory") + " %F");
}

TEST_F(InstallTreeTest, TheManPagesHaveEverySection)
{
    std::vector<std::string> pages {"quillory-cli"};
    if (QUILLORY_WITH_WINDOW)
        pages.push_back("quillory");
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        // A fixed width without hyphenation or justification keeps the searched phrases from being
        // split or padded. -l reads the given file instead of searching the system's manual, and
        // --warnings sends formatting complaints to stderr, which must stay empty.
        ProgramRun man = RunProgram({"/usr/bin/env", "MANWIDTH=80", "/usr/bin/man", "--nh", "--nj", "--warnings", "-l",
            Path("share/man/man1/") + page + ".1.gz"});
        ASSERT_EQ(man.exitCode, 0) << man.err;
        EXPECT_EQ(man.err, "");
        // The newlines on both sides make a heading match as a whole line, not as a word within
        // the text.
        for (const char* section :
            {"\nNAME\n", "\nSYNOPSIS\n", "\nDESCRIPTION\n", "\nOPTIONS\n", "\nFILES\n", "\nEXIT STATUS\n",
                "\nEXAMPLES\n", "\nSEE ALSO\n", "$XDG_CONFIG_HOME/quillory/", "$XDG_CACHE_HOME/quillory/tmp/",
                "c44(1), djvm(1), djvmcvt(1), djvused(1), djview(1)", "License GPL-2.0-or-later"})
            EXPECT_NE(man.out.find(section), std::string::npos) << section << "\n" << man.out;
    }
    ProgramRun cli = RunProgram({"/usr/bin/env", "MANWIDTH=80", "/usr/bin/man", "--nh", "--nj", "-l",
        Path("share/man/man1/quillory-cli.1.gz")});
    // The leading spaces are part of the check: man indents a subheading by three columns and an
    // option by seven.
    for (const char* text : {"\n   quillory-cli convert\n", "\n       --bsf N\n", "\n   quillory-cli insert\n",
             "\n       --target BOOK\n", "  $ quillory-cli list ~/scans/book\n", "  $ quillory-cli paths\n"})
        EXPECT_NE(cli.out.find(text), std::string::npos) << text << "\n" << cli.out;
}

TEST_F(InstallTreeTest, TheInstallManifestRemovesEveryFileAndLink)
{
    TempFolder uninstalled;
    // Links are copied as links, so the copy has the same kinds of entries as the installed tree.
    fs::copy(prefix->path(), uninstalled.path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::ifstream manifest(QUILLORY_BINARY_DIR "install_manifest_Unspecified.txt");
    ASSERT_TRUE(manifest);
    for (std::string path; std::getline(manifest, path);) {
        // Guards the substr below and shows that the manifest is this install's. With prefix
        // "/tmp/a/", "/tmp/a/bin/quillory-cli" becomes "bin/quillory-cli" under the copy.
        ASSERT_TRUE(path.starts_with(prefix->str())) << path;
        // Removes a link itself and not its target, which matters for the links into /usr/bin.
        fs::remove(uninstalled.str() + path.substr(prefix->str().size()));
    }
    // The manifest lists files and links only, so folders may remain. is_directory follows links,
    // hence the second test: a link to a folder counts as left over.
    for (const auto& entry : fs::recursive_directory_iterator(uninstalled.path()))
        EXPECT_TRUE(entry.is_directory() && !entry.is_symlink()) << entry.path() << " is left";
}

// Every entry under `folder`, relative, folders with a final '/'.
std::set<std::string> EntriesUnder(const fs::path& folder)
{
    std::set<std::string> entries;
    // With an error code the walk does not throw: a folder that cannot be opened gives an empty
    // set.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        entries.insert(
            fs::relative(it->path(), folder).string() + (it->is_directory() && !it->is_symlink() ? "/" : ""));
    return entries;
}

TEST(Uninstall, LeavesThePrefixAsItWasBeforeTheInstall)
{
    const struct {
        const char* name;
        const char* prefix;  // under the temporary folder
        std::vector<std::string> others;  // files of other programs there before
        std::vector<std::string> emptyFolders;  // empty folders there before
    } cases[] = {
        {"a new prefix and its parent", "new/prefix", {}, {}},
        {"a prefix of other programs", "usr", {"usr/bin/other", "usr/share/applications/other.desktop"},
            {"usr/share/man/man1", "usr/lib/quillory"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        for (const std::string& file : c.others)
            root.Write(file, "other");
        for (const std::string& folder : c.emptyFolders)
            fs::create_directories(root.path() / folder);
        const std::set<std::string> before = EntriesUnder(root.path());
        const std::string prefix = root.str() + c.prefix;
        ProgramRun install = RunProgram(
            {"/usr/bin/cmake", "--install", QUILLORY_BINARY_DIR, "--prefix", prefix, "--component", "Unspecified"});
        ASSERT_EQ(install.exitCode, 0) << install.err;
        // Without this, an install that wrote nothing would also leave the folder as it was and
        // pass.
        ASSERT_TRUE(fs::is_symlink(prefix + "/bin/quillory-cli"));
        // cmake needs the -D definitions ahead of -P for the script to see them.
        ProgramRun uninstall
            = RunProgram({"/usr/bin/cmake", "-DMANIFEST=" QUILLORY_BINARY_DIR "install_manifest_Unspecified.txt",
                "-DFOLDERS=" QUILLORY_BINARY_DIR "install_folders_Unspecified.txt", "-P",
                QUILLORY_SOURCE_DIR "cmake/Uninstall.cmake"});
        ASSERT_EQ(uninstall.exitCode, 0) << uninstall.err;
        EXPECT_EQ(EntriesUnder(root.path()), before);
        // The folder record lies in the build folder, outside `root`, so the comparison above
        // cannot notice it.
        EXPECT_FALSE(fs::exists(QUILLORY_BINARY_DIR "install_folders_Unspecified.txt"));
    }
}

TEST_F(InstallTreeTest, TheDesktopFilesPassTheirValidators)
{
    ProgramRun desktop
        = RunProgram({"/usr/bin/desktop-file-validate", Path("share/applications/" QUILLORY_APP_ID ".desktop")});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_EQ(desktop.out + desktop.err, "");
    // --strict: a warning fails too.
    ProgramRun metainfo = RunProgram({"/usr/bin/appstreamcli", "validate", "--no-net", "--strict", "--pedantic",
        Path("share/metainfo/" QUILLORY_APP_ID ".metainfo.xml")});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out << metainfo.err;
    EXPECT_NE(metainfo.out.find("Validation was successful"), std::string::npos) << metainfo.out << metainfo.err;
    EXPECT_EQ(metainfo.out.find("W:"), std::string::npos) << metainfo.out;
    // Informational hints do not change the exit status even with --strict, so they are searched
    // for in the text.
    EXPECT_EQ(metainfo.out.find("I:"), std::string::npos) << metainfo.out;
}

TEST_F(InstallTreeTest, TheInstalledProgramKeepsSettingsAndWorkFoldersPerUser)
{
    TempFolder home;
    // env -i drops the caller's XDG variables, which could otherwise lead the program away from
    // the temporary home. Starting it through the bin link also tests that it finds its folder
    // behind the link.
    ProgramRun paths = RunProgram(
        {"/usr/bin/env", "-i", "HOME=" + home.str(), "PATH=/usr/bin:/bin", Path("bin/quillory-cli"), "paths"});
    ASSERT_EQ(paths.exitCode, 0) << paths.err;
    // The program prints its resolved folder, so the expected path is resolved too, in case the
    // temporary folder is reached through a link; canonical gives no final slash, so one is added.
    EXPECT_NE(
        paths.out.find("program folder:   " + fs::canonical(Path("lib/quillory")).string() + "/\n"), std::string::npos)
        << paths.out;
    EXPECT_NE(paths.out.find("help folder:      " + fs::canonical(Path("share/quillory")).string() + "/help/\n"),
        std::string::npos)
        << paths.out;
    EXPECT_NE(paths.out.find("settings:         " + home.str() + ".config/quillory/settings.ini\n"), std::string::npos);
    EXPECT_NE(paths.out.find("work folders:     " + home.str() + ".cache/quillory/tmp/\n"), std::string::npos);
    // Running `paths` is enough to create the settings file, so its place can be checked on disk
    // and not just in the printed text.
    EXPECT_TRUE(fs::is_regular_file(home.str() + ".config/quillory/settings.ini"));
    EXPECT_FALSE(fs::exists(Path("lib/quillory/settings.ini")));
}

}  // namespace
