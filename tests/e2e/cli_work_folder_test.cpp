// quillory-cli with a scan, a target or an output inside the program folder's work folder tmp/, which a run
// empties: the run is refused before anything is emptied, and the file is kept.

#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

// Each test runs the program for real, in a program folder copy of its own, and checks the exit
// code, the error text and the files left on disk. The sample book is made once for the suite, and
// the tests only read from it or copy out of it. A first conversion fills tmp/images, so that a
// later refused run has something it could have emptied; the pic that survives shows that the
// refusal came first.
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
    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    // A copy of a sample file at `relative` inside the program folder.
    std::string PlaceInside(const std::string& file, const std::string& relative) const
    {
        // The target file must not exist yet: copy_file throws on one that does.
        const std::string path = program / relative;
        fs::create_directories(fs::path(path).parent_path());
        fs::copy_file(sample->str() + file, path);
        return path;
    }
    // The sentence is matched with the full path in it, so a refusal that names another file does
    // not pass.
    std::string Refusal(const std::string& path) const
    {
        return "\"" + path + "\" lies inside Quillory's work folder " + program / "tmp/" + ", which every run empties.";
    }

    static TempFolder* sample;
    ProgramFolderCopy program;
    TempFolder elsewhere;
};

TempFolder* CliWorkFolderTest::sample = nullptr;

TEST_F(CliWorkFolderTest, AScanAmongThePicsIsKeptAndTheRunRefused)
{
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
    // Just one of the two names is set in each row, and that one is the file the run must refuse;
    // the other path then lies outside the program folder.
    const struct {
        const char* target;  // inside the program folder, or the sample's book when empty
        const char* output;
    } cases[] = {{"tmp/file/book.djvu", ""}, {"tmp/insert/book.djvu", ""}, {"", "tmp/insert/out.djvu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + c.output);
        const std::string target = *c.target ? PlaceInside("book.djvu", c.target) : sample->str() + "book.djvu";
        const std::string output = *c.output ? program / c.output : elsewhere.str() + "out.djvu";
        // An output need not exist before a run, but here it does, so that its loss would show.
        if (*c.output)
            PlaceInside("book.djvu", c.output);
        const std::string refused = *c.target ? target : output;

        ProgramRun run = Cli({"insert", "--target", target, "--output", output, sample->str() + "subscans"});

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(Refusal(refused)), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(refused));
        EXPECT_TRUE(fs::exists(program / "tmp/images/p001.sep.djvu"));
        // The next row starts without this file, while the pics of the one conversion above must
        // outlast all three rows.
        fs::remove(refused);
    }
}

}  // namespace
