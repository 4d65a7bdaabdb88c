// quillory-cli with a scan, a target or an output inside the program folder's work folder tmp/, which a run
// empties: the run is refused before anything is emptied, and the file is kept. Work folders that are links to
// the user's folders, or hold entries the program did not make: those entries stay, and only a folder the
// insertion must have to itself refuses the run.

#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// Runs the command-line program from a private copy of the program folder and checks which files
// survive in its work folder. A typical test fills that folder with a convert run, plants files or
// links in it, runs again, and then compares exit code, error text and the files left. The sample
// book is made once for the suite and shared through a static pointer, so tests must treat it as
// read-only. The program copy and the output folder are plain members, which gtest builds anew for
// every test, so planted files cannot reach another test.
class CliWorkFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sample = new TempFolder;
        ASSERT_EQ(RunProgram({QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", sample->str()}).exitCode, 0);
    }
    static void TearDownTestSuite()
    {
        delete sample;
        sample = nullptr;
    }
    // Starts the copy's own binary by putting its path before the arguments, so the work folder
    // under test is the one below `program`.
    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    // A copy of a sample file at `relative` inside the program folder.
    std::string PlaceInside(const std::string& file, const std::string& relative) const
    {
        const std::string path = program / relative;
        // The parent may not exist yet, as with tmp/file before any insertion. An existing target
        // makes copy_file throw, so a path can be planted once until it is removed.
        fs::create_directories(fs::path(path).parent_path());
        fs::copy_file(sample->str() + file, path);
        return path;
    }
    // Target, scans and output all lie outside the program folder, so a refusal here cannot come
    // from where the arguments lie.
    ProgramRun Insert() const
    {
        return Cli({"insert", "--target", sample->str() + "book.djvu", "--output", elsewhere.str() + "out.djvu",
            sample->str() + "subscans"});
    }
    // The user's files under `folder` with their bytes.
    static std::vector<std::pair<std::string, std::string>> UserFiles(const TempFolder& folder, const char* under)
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path() / under)) {
            const std::string name = fs::relative(entry.path(), folder.path()).string();
            // Pics and text files are left out because a run may add or remove its own. A user's
            // file with one of those endings is therefore missing from the list and needs a check
            // by name. symlink_status keeps links from counting as the files they point to.
            if (fs::is_regular_file(entry.symlink_status()) && !name.ends_with(".djvu") && !name.ends_with(".txt"))
                files.emplace_back(name, folder.Read(name));
        }
        // Directory iteration has no fixed order, and the lists are compared element by element.
        std::sort(files.begin(), files.end());
        return files;
    }
    // `path` must be spelled exactly as it was given to the program, since the tests search stderr
    // for this text.
    std::string Refusal(const std::string& path) const
    {
        return "\"" + path + "\" lies inside Quillory's work folder " + program / "tmp/" + ", which every run empties.";
    }

    static TempFolder* sample;
    ProgramFolderCopy program;
    TempFolder elsewhere;
};

TempFolder* CliWorkFolderTest::sample = nullptr;

// With a trailing slash a path means the folder behind a link, not the link itself, and no link
// can be created under it. "a//" becomes "a", while "/" stays as it is.
std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

TEST_F(CliWorkFolderTest, AScanAmongThePicsIsKeptAndTheRunRefused)
{
    // Fills tmp/images first, so that a run which emptied before refusing would be noticed by the
    // missing pic.
    ASSERT_EQ(Cli({"convert", sample->str() + "subscans"}).exitCode, 0);
    const std::string pic = program / "tmp/images/p001.sep.djvu";
    ASSERT_TRUE(fs::exists(pic));
    const std::string scan = PlaceInside("subscans/p003.sep.jpg", "tmp/images/p003.sep.jpg");

    ProgramRun run = Cli({"convert", scan});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(Refusal(scan)), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(scan));
    EXPECT_TRUE(fs::exists(pic));  // nothing was emptied
}

TEST_F(CliWorkFolderTest, ATargetInTheSplitOrInsertFolderOrAnOutputInsideIsKeptAndTheRunRefused)
{
    ASSERT_EQ(Cli({"convert", sample->str() + "subscans"}).exitCode, 0);
    // Each case puts one path inside the work folder and leaves the other outside. With
    // "tmp/file/book.djvu" as target, the output goes to `elsewhere` and the refusal must name the
    // target.
    const struct {
        const char* target;  // inside the program folder, or the sample's book when empty
        const char* output;
    } cases[] = {{"tmp/file/book.djvu", ""}, {"tmp/insert/book.djvu", ""}, {"", "tmp/insert/out.djvu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + c.output);
        const std::string target = *c.target ? PlaceInside("book.djvu", c.target) : sample->str() + "book.djvu";
        const std::string output = *c.output ? program / c.output : elsewhere.str() + "out.djvu";
        // An output that already exists shows whether the refused run deleted or kept it.
        if (*c.output)
            PlaceInside("book.djvu", c.output);
        const std::string refused = *c.target ? target : output;

        ProgramRun run = Cli({"insert", "--target", target, "--output", output, sample->str() + "subscans"});

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(Refusal(refused)), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(refused));
        // This pic dates from the convert before the loop and is not made again, so it must
        // outlast all the refused runs.
        EXPECT_TRUE(fs::exists(program / "tmp/images/p001.sep.djvu"));
        // Leaves no planted file behind that could cause the next case's refusal.
        fs::remove(refused);
    }
}

TEST_F(CliWorkFolderTest, ThePicsFolderAsALinkKeepsTheUsersFilesThroughConvertAndInsert)
{
    TempFolder user;
    user.Write("photos/holiday.jpg", "photo");
    user.Write("photos/.directory", "[Desktop Entry]");
    user.Write("photos/album/cat.jpg", "cat");
    // The link needs an existing parent, and tmp/images must not exist yet, or create_symlink
    // throws.
    fs::create_directories(program / "tmp");
    fs::create_symlink(user.path() / "photos", program / "tmp/images");
    const auto before = UserFiles(user, "photos");

    ProgramRun convert = Cli({"convert", sample->str() + "subscans"});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    // The pic arrives in the user's folder, which proves that the run wrote through the link.
    EXPECT_TRUE(fs::exists(user.path() / "photos/p001.sep.djvu"));
    ProgramRun insert = Insert();
    EXPECT_EQ(insert.exitCode, 0) << insert.err;

    EXPECT_EQ(UserFiles(user, "photos"), before);
    EXPECT_TRUE(fs::is_symlink(program / "tmp/images"));
}

TEST_F(CliWorkFolderTest, EntriesNotItsOwnAmongThePicsNeitherStopConvertNorGo)
{
    ASSERT_EQ(Cli({"convert", sample->str() + "subscans"}).exitCode, 0);
    TempFolder user;
    // The ending is that of a pic, so an emptying that followed the link would be likely to take
    // this file.
    user.Write("linked/kept.djvu", "user");
    PlaceInside("subscans/p003.sep.jpg", "tmp/images/sub/p003.sep.jpg");
    std::ofstream(program / "tmp/images/.directory") << "[Desktop Entry]";
    fs::create_symlink(user.path() / "linked", program / "tmp/images/linked");

    // The second run starts from what the first left, so the entries have to survive repeated
    // emptying.
    for (int run = 0; run < 2; ++run) {
        ProgramRun convert = Cli({"convert", sample->str() + "subscans"});
        EXPECT_EQ(convert.exitCode, 0) << convert.err;
        EXPECT_EQ(convert.err.find("cannot be emptied"), std::string::npos) << convert.err;
    }
    EXPECT_TRUE(fs::exists(program / "tmp/images/sub/p003.sep.jpg"));
    EXPECT_TRUE(fs::exists(program / "tmp/images/.directory"));
    EXPECT_TRUE(fs::is_symlink(program / "tmp/images/linked"));
    EXPECT_EQ(user.Read("linked/kept.djvu"), "user");
    EXPECT_TRUE(fs::exists(program / "tmp/images/p001.sep.djvu"));
}

// tmp/ a link to a folder of the user's: what is in its file/ and insert/ is not the program's, so the insertion
// stops before it deletes anything and names them; without them it runs and leaves the user's files there.
TEST_F(CliWorkFolderTest, TheWorkFolderAsALinkKeepsTheUsersFilesAndForeignSplitEntriesStopTheInsertion)
{
    TempFolder user;
    user.Write("work/notes.odt", "notes");
    user.Write("work/images/holiday.jpg", "photo");
    // The real folder has to go before a link can take its name.
    fs::remove_all(WithoutSlash(program / "tmp"));
    fs::create_symlink(user.path() / "work", WithoutSlash(program / "tmp"));
    ASSERT_EQ(Cli({"convert", sample->str() + "subscans"}).exitCode, 0);

    // `named` is the bare file name in quotes, as the error text must show it, without its folder.
    const struct {
        const char* file;
        const char* named;
    } foreign[] = {{"work/file/chapter.djvu", "\"chapter.djvu\""}, {"work/insert/draft.txt", "\"draft.txt\""},
        {"work/file/.directory", "\".directory\""}};
    for (const auto& c : foreign) {
        SCOPED_TRACE(c.file);
        user.Write(c.file, "user");
        const auto before = UserFiles(user, "work");

        ProgramRun run = Insert();

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("holds files that Quillory did not make"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        // Needed beside the list comparison, which skips the .djvu and .txt cases.
        EXPECT_EQ(user.Read(c.file), "user");
        EXPECT_EQ(UserFiles(user, "work"), before);
        EXPECT_FALSE(fs::exists(elsewhere.path() / "out.djvu"));
        // Removes the whole file/ or insert/ folder, so that the next case, and the final
        // insertion, do not meet this entry.
        fs::remove_all(fs::path(user.path() / c.file).parent_path());
    }

    const auto before = UserFiles(user, "work");
    ProgramRun run = Insert();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(UserFiles(user, "work"), before);
    // After a successful insertion its own folders are gone from the user's folder, while the pics
    // of the earlier convert remain.
    EXPECT_FALSE(fs::exists(user.path() / "work/file"));
    EXPECT_FALSE(fs::exists(user.path() / "work/insert"));
    EXPECT_FALSE(fs::exists(user.path() / "work/.file.own"));
    EXPECT_TRUE(fs::exists(user.path() / "work/images/p001.sep.djvu"));
}

}  // namespace
