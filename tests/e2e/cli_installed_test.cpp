// quillory-cli from an installed program folder (marked, not writable by its user) and from a portable one,
// run as an unprivileged user (nobody when the tests run as root, who ignores permissions) with a home of
// its own, on the sample book: where settings and work folders go, and that nothing else is written.

#include "app/FolderLayout.h"
#include "settings/SettingsStore.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// Used as both user and group for the home's files; the literal 65534 in Cli()'s setpriv arguments
// must stay equal to it, or the program would run as a user who does not own its home.
constexpr uid_t kNobody = 65534;

// Every entry under a folder, relative to it, folders with a final '/'.
std::set<std::string> EntriesUnder(const fs::path& folder)
{
    std::set<std::string> entries;
    // An unreadable or absent folder ends the walk instead of throwing, so the result may be empty
    // or partial.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error)) {
        std::string name = fs::relative(it->path(), folder).string();
        // is_directory() follows links, so a link to a folder is told apart here and keeps its
        // bare name.
        entries.insert(it->is_directory() && !it->is_symlink() ? name + "/" : name);
    }
    return entries;
}

// The book is made once for the suite and only read by the tests; the program folder and the home
// are new for each test, so a test may change their modes and contents freely. Paths from str()
// end in '/', which is why names are appended to them directly.
class CliInstalledTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sample = new TempFolder;
        ASSERT_EQ(RunProgram({QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", sample->str() + "book"}).exitCode, 0);
        // Mode 0711: another user can go through the folder to a path it knows, but cannot list
        // it. The book is read by nobody when root made it.
        fs::permissions(sample->path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    static void TearDownTestSuite()
    {
        delete sample;
        sample = nullptr;
    }

    CliInstalledTest()
    {
        // As for the sample, nobody must be able to reach quillory-cli inside; with 0711 it cannot
        // write here, so a test of a writable portable folder has to widen the mode itself.
        fs::permissions(program.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // Cli() names this folder as TMPDIR. It is made before the change of owner below, so that
        // it goes to nobody too.
        fs::create_directories(home.path() / "tmp");
        if (geteuid() == 0) {
            for (const auto& entry : fs::recursive_directory_iterator(home.path()))
                lchown(entry.path().c_str(), kNobody, kNobody);
            // The recursive walk leaves out the folder it starts from, so the home itself needs
            // its own call.
            lchown(home.path().c_str(), kNobody, kNobody);
        }
    }

    // Makes the program folder an installed one, as the install step leaves it: marked, and read-only.
    void Install() const
    {
        // The marker comes first: once the folder is read-only, an ordinary user could no longer
        // create it. The temporary stream is closed at the end of this statement.
        std::ofstream(program / kInstalledMarker) << "installed\n";
        ReadOnly(program.path());
    }
    static void ReadOnly(const fs::path& folder)
    {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Setting permissions follows links, so a link is skipped rather than changing its
            // target, which may lie outside the folder.
            if (!entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
        }
        // Only the owner's bit is cleared here, 0711 becoming 0511, so the folder must come
        // without write permission for group and others.
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    }

    // quillory-cli as the unprivileged user, with only HOME, PATH, TMPDIR and the given variables set.
    ProgramRun Cli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) const
    {
        // The command is built from the outside in: setpriv drops root, env clears the
        // environment, then come the program and its arguments.
        std::vector<std::string> command;
        if (geteuid() == 0)
            command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        // With -i, the XDG variables of whoever runs the tests cannot reach the program and move
        // its folders.
        command.insert(command.end(),
            {"/usr/bin/env", "-i", "HOME=" + home.str(), "PATH=/usr/bin:/bin", "TMPDIR=" + home.str() + "tmp",
                "LANG=C.UTF-8"});
        // These must stand before the program: env takes NAME=VALUE words up to the first other
        // word, which it runs.
        command.insert(command.end(), environment.begin(), environment.end());
        command.push_back(program / "quillory-cli");
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(command, home.str());
    }
    std::string Book() const { return sample->str() + "book/"; }

    static TempFolder* sample;
    ProgramFolderCopy program;
    TempFolder home;
};

TempFolder* CliInstalledTest::sample = nullptr;

TEST_F(CliInstalledTest, InstalledWritesOnlyTheUsersXdgFoldersAndTheOutput)
{
    const struct {
        const char* name;
        std::vector<std::string> environment;
        std::string config;  // under home
        // Also under home. The second case gives one variable without a final '/' and one with it;
        // both must lead to the same form of path.
        std::string cache;
    } cases[] = {
        {"default folders", {}, ".config/quillory/", ".cache/quillory/"},
        {"XDG variables", {"XDG_CONFIG_HOME=" + home.str() + "cfg", "XDG_CACHE_HOME=" + home.str() + "cache/"},
            "cfg/quillory/", "cache/quillory/"},
    };
    Install();
    // Taken after Install(), so the marker counts as part of the folder.
    const std::set<std::string> programBefore = EntriesUnder(program.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun paths = Cli({"paths"}, c.environment);  // the first start
        ASSERT_EQ(paths.exitCode, 0) << paths.err;
        EXPECT_NE(paths.out.find("settings:         " + home.str() + c.config + "settings.ini\n"), std::string::npos)
            << paths.out;
        EXPECT_NE(paths.out.find("work folders:     " + home.str() + c.cache + "tmp/\n"), std::string::npos);
        EXPECT_NE(paths.out.find("languages folder: " + program.path() + "languages/\n"), std::string::npos);

        // With the book: the pages' masks too.
        ProgramRun convert = Cli({"convert", "--target", Book() + "book.djvu", Book() + "subscans"}, c.environment);
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
        // Exactly 0700: the work folders are closed to other users.
        for (const char* folder : {"tmp", "tmp/images", "tmp/masks"})
            EXPECT_EQ(fs::status(home.str() + c.cache + folder).permissions(), fs::perms::owner_all) << folder;
        ProgramRun insert = Cli(
            {"insert", "--target", Book() + "book.djvu", "--output", home.str() + "out.djvu", Book() + "subscans"},
            c.environment);
        ASSERT_EQ(insert.exitCode, 0) << insert.err;
        // djvused's n prints the number of pages, so the output is a readable document with all
        // five.
        EXPECT_EQ(RunProgram({"/usr/bin/djvused", home.str() + "out.djvu", "-e", "n"}).out, "5\n");

        EXPECT_EQ(EntriesUnder(program.path()), programBefore);
        std::set<std::string> written;
        for (const std::string& entry : EntriesUnder(home.path())) {
            // Drops what lies in or is one of the two Quillory folders. Their parents stay in the
            // set: ".config/" does not start with ".config/quillory/".
            if (!entry.starts_with(c.config) && !entry.starts_with(c.cache))
                written.insert(entry);
        }
        // The parents are cut after the first '/': ".config/quillory/" gives ".config/", and
        // "cfg/quillory/" gives "cfg/".
        const std::set<std::string> allowed = {
            "tmp/", "out.djvu", c.config.substr(0, c.config.find('/') + 1), c.cache.substr(0, c.cache.find('/') + 1)};
        EXPECT_EQ(written, allowed) << "TMPDIR is left empty, nothing else is written";
        EXPECT_TRUE(fs::exists(home.str() + c.cache + "tmp/images/p001.sep.djvu"));
        // The split target and the chunks are removed at the end of the run; the pics stay for view.
        EXPECT_FALSE(fs::exists(home.str() + c.cache + "tmp/file"));
        EXPECT_FALSE(fs::exists(home.str() + c.cache + "tmp/insert"));
        EXPECT_EQ(ReadString(home.str() + c.config + "settings.ini", "General", "EditOutSuffix"), "out");
        // Gives the next case a first start again; a ".config/" left from the first case would
        // also count as an unexpected entry in the second.
        for (const auto& entry : fs::directory_iterator(home.path())) {
            if (entry.path().filename() != "tmp")
                fs::remove_all(entry.path());
        }
    }
}

TEST_F(CliInstalledTest, PortableKeepsEverythingInTheProgramFolder)
{
    // Without Install() there is no marker, so this is a portable folder.
    fs::permissions(program.path(), fs::perms::all);  // the user's to write, when nobody runs it
    ProgramRun convert = Cli({"convert", Book() + "subscans"});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(convert.err.find("work folders"), std::string::npos) << convert.err;
    EXPECT_TRUE(fs::exists(program / "settings.ini"));
    EXPECT_TRUE(fs::exists(program / "tmp/images/p001.sep.djvu"));
    EXPECT_EQ(EntriesUnder(home.path()), (std::set<std::string> {"tmp/"}));
}

// A portable folder the user cannot write (a read-only mount, a copy made read-only), with or without the work
// folders of an earlier run in it: the runs work in the user's cache and say so; the folder stays as it was.
TEST_F(CliInstalledTest, AReadOnlyPortableFolderWorksInTheCacheWithAWarning)
{
    std::string programFolder = program.path();
    // The warning names the folder without its final '/': "/a/b/" becomes "/a/b".
    programFolder.erase(programFolder.find_last_not_of('/') + 1);
    const std::string warning = "quillory-cli: Quillory cannot write its work folders in " + programFolder
        + " and keeps them in " + home.str() + ".cache/quillory. XDG_CACHE_HOME moves them.\n";
    for (const bool earlierRun : {false, true}) {
        // Undoes the previous round's read-only mode, without which an ordinary user could neither
        // remove tmp nor let the earlier run write here.
        fs::permissions(program.path(), fs::perms::all);
        fs::remove_all(program / "tmp");
        // A pic left in the cache by the previous round would satisfy the check below without a
        // new one being made.
        fs::remove_all(home.path() / ".cache");
        if (earlierRun) {
            ASSERT_EQ(Cli({"convert", Book() + "subscans"}).exitCode, 0);
        }
        // ReadOnly() takes only the owner's write bit from the folder itself; from 0777 it would
        // leave 0577, and nobody could still write as one of the others.
        fs::permissions(program.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        ReadOnly(program.path());
        // Includes the tmp folder of the earlier run, which must be neither removed nor added to.
        const std::set<std::string> programBefore = EntriesUnder(program.path());

        ProgramRun convert = Cli({"convert", Book() + "subscans"});
        ProgramRun insert = Cli(
            {"insert", "--target", Book() + "book.djvu", "--output", home.str() + "out.djvu", Book() + "subscans"});

        ASSERT_EQ(convert.exitCode, 0) << earlierRun << "\n" << convert.err;
        // Only the start is compared, as the run may have more to say after the warning.
        EXPECT_TRUE(convert.err.starts_with(warning)) << earlierRun << "\n" << convert.err;
        EXPECT_TRUE(fs::exists(home.str() + ".cache/quillory/tmp/images/p001.sep.djvu")) << earlierRun;
        ASSERT_EQ(insert.exitCode, 0) << earlierRun << "\n" << insert.err;
        EXPECT_TRUE(insert.err.starts_with(warning)) << earlierRun << "\n" << insert.err;
        EXPECT_EQ(RunProgram({"/usr/bin/djvused", home.str() + "out.djvu", "-e", "n"}).out, "5\n");
        EXPECT_EQ(EntriesUnder(program.path()), programBefore) << earlierRun;
    }
}

TEST_F(CliInstalledTest, AConfigFolderThatCannotBeWrittenWarnsAndRunsWithTheDefaults)
{
    Install();
    const fs::path config = home.path() / ".config/quillory";
    fs::create_directories(config);
    // Folders made by root would be closed to nobody once the mode is 0500, even for reading,
    // which is a different failure from the one tested.
    if (geteuid() == 0)
        for (const fs::path& folder : {config.parent_path(), config})
            lchown(folder.c_str(), kNobody, kNobody);
    // Only the inner folder loses write permission; the home stays writable, so the cache can
    // still be made.
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string warning = "quillory-cli: Quillory cannot write its settings in " + config.string()
        + " and uses the defaults until it ends. XDG_CONFIG_HOME and XDG_CACHE_HOME move its folders.\n";

    ProgramRun convert = Cli({"convert", Book() + "subscans"});
    ProgramRun insert = Cli({"insert", "--target", Book() + "book.djvu", Book() + "subscans"});

    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_TRUE(convert.err.starts_with(warning)) << convert.err;
    EXPECT_TRUE(fs::exists(home.str() + ".cache/quillory/tmp/images/p001.sep.djvu"));
    ASSERT_EQ(insert.exitCode, 0) << insert.err;
    EXPECT_TRUE(insert.err.starts_with(warning)) << insert.err;
    EXPECT_TRUE(fs::exists(home.str() + "book.out.djvu"));  // the default name, on the Desktop (here: home)
    EXPECT_TRUE(fs::is_empty(config));
}

TEST_F(CliInstalledTest, AHomeWhereNeitherFolderCanBeMadeFailsTheStartChecks)
{
    Install();
    // The home can be read and entered, but neither .config nor .cache can be added to it; tmp is
    // already there.
    fs::permissions(home.path(), fs::perms::owner_read | fs::perms::owner_exec);

    ProgramRun paths = Cli({"paths"});

    // Restored before the checks, so that the home can be cleaned up whatever they find.
    fs::permissions(home.path(), fs::perms::owner_all);
    EXPECT_EQ(paths.exitCode, 3);
    // The whole error output is compared: the start stops at this message and says nothing else.
    EXPECT_EQ(paths.err,
        "quillory-cli: Quillory cannot make its folders " + home.str() + ".config/quillory and " + home.str()
            + ".cache/quillory. Set XDG_CONFIG_HOME and XDG_CACHE_HOME to folders you can write.\n");
    EXPECT_EQ(EntriesUnder(home.path()), (std::set<std::string> {"tmp/"}));
}

}  // namespace
