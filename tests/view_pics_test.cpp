/*
 * Drives ViewPics and BuildViewFile with a fake program folder, fake prompts and a fake shell,
 * then checks what a run leaves behind: the calls djvm received, the view file on disk, the
 * documents opened and the messages shown. A typical test writes small pic files, may upset one
 * condition such as the tool's exit status, and calls View once. Such changes must come before
 * View, since the checks look only at the traces left after it.
 */
#include "convert/ViewPics.h"

#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "support/FakeProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using testing::FakeProgramFolder;
using testing::FakeShell;
using testing::FakeUserPrompts;
namespace fs = std::filesystem;

class ViewPicsTest : public ::testing::Test {
protected:
    // Pics that exist in the pics folder, by stem.
    std::vector<std::string> Pics(const std::vector<std::string>& stems) const
    {
        // Writing the pics is a side effect the tests rely on; the paths come back in the order of
        // the stems.
        std::vector<std::string> paths;
        for (const std::string& stem : stems)
            paths.push_back(program.folder.Write("tmp/images/" + stem + ".djvu", "pic"));
        return paths;
    }
    // With `{}` as the second argument the messages come out in the English texts compared below.
    void View(const std::vector<std::string>& picPaths) { ViewPics(program.paths, {}, picPaths, prompts, shell); }
    std::string ViewFile() const { return program.paths.picsFolder + "view.djvu"; }

    FakeProgramFolder program;
    FakeUserPrompts prompts;
    FakeShell shell;
};

TEST_F(ViewPicsTest, JoinsThePicsInListOrderAndOpensTheViewFile)
{
    // Neither alphabetical nor numeric order gives p2, p10, p1, so a sort anywhere on the way to
    // djvm would show.
    std::vector<std::string> pics = Pics({"p2", "p10", "p1"});

    View(pics);

    // djvm runs in the pics folder on the pics' names there (it writes its second argument).
    EXPECT_EQ(program.DjvmCalls(), std::vector<std::string> {"-c|view.djvu|p2.djvu|p10.djvu|p1.djvu|"});
    EXPECT_TRUE(fs::exists(ViewFile()));
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {ViewFile()});
    EXPECT_TRUE(prompts.messages.empty());
}

// A pic whose name djvm cannot open (not UTF-8, or taken for an option) is given under a link of a plain name,
// gone once djvm has ended.
TEST_F(ViewPicsTest, PicsWhoseNamesDjvmCannotOpenAreGivenUnderPlainLinks)
{
    std::vector<std::string> pics = Pics({"p1", "p6\xff\xfe.sep", "-x"});

    View(pics);

    // Each of the two bytes that are not UTF-8 becomes "_", as does the leading "-", and ".1" goes
    // in before the extension: "-x.djvu" is passed as "_x.1.djvu". The plain p1.djvu keeps its
    // name.
    EXPECT_EQ(program.DjvmCalls(), std::vector<std::string> {"-c|view.djvu|p1.djvu|p6__.sep.1.djvu|_x.1.djvu|"});
    EXPECT_FALSE(fs::exists(program.paths.picsFolder + "p6__.sep.1.djvu"));
    EXPECT_FALSE(fs::exists(program.paths.picsFolder + "_x.1.djvu"));
    // Only the link is removed; the user's pic behind it must survive.
    EXPECT_TRUE(fs::exists(pics[1]));
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {ViewFile()});
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ViewPicsTest, EmptyListDoesNothingSilently)
{
    // The folder has to exist here, or the run could end in the message about pics not yet
    // created, which the next test expects.
    fs::create_directories(program.paths.picsFolder);
    View({});
    EXPECT_TRUE(program.DjvmCalls().empty());
    EXPECT_TRUE(shell.openedDocuments.empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ViewPicsTest, WithoutTheTmpFolderSaysThatNoPicsAreCreated)
{
    View({program.paths.picsFolder + "p1.djvu"});
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"No DjVu pics are yet created.\nConvert the scans first (Convert), then insert."});
    EXPECT_TRUE(program.DjvmCalls().empty());
}

TEST_F(ViewPicsTest, NamesTheFirstMissingPicAndJoinsNothing)
{
    // One pic exists and two are missing: the message names p2 alone, and the existing p1 is not
    // joined by itself.
    std::vector<std::string> pics = Pics({"p1"});
    pics.push_back(program.paths.picsFolder + "p2.djvu");
    pics.push_back(program.paths.picsFolder + "p3.djvu");

    View(pics);

    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"The file \"" + pics[1]
            + "\" is not found.\nConvert the scans again (Convert, or Current for the selected one): their pics "
              "are made anew."});
    EXPECT_TRUE(program.DjvmCalls().empty());
    EXPECT_TRUE(shell.openedDocuments.empty());
}

TEST_F(ViewPicsTest, FailingDjvmIsReportedWithItsStatusAndTheStaleViewFileIsGone)
{
    std::vector<std::string> pics = Pics({"p1"});
    // An older view file must not outlive a failed run, or it could be taken for the new result.
    program.folder.Write("tmp/images/view.djvu", "stale");
    program.SetDjvmExit(1);

    View(pics);

    EXPECT_FALSE(fs::exists(ViewFile()));
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"The DjVu tool \"djvm\" failed on \"" + ViewFile() + "\" with exit status 1."});
    EXPECT_TRUE(shell.openedDocuments.empty());
}

TEST_F(ViewPicsTest, DjvmThatCannotStartIsReported)
{
    std::vector<std::string> pics = Pics({"p1"});
    // Removed only after the pics are written, so the missing tool is the one thing that stops the
    // run.
    fs::remove(program.paths.djvmPath);

    View(pics);

    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"Console utility is not launched.\nThe tool \"djvm\" cannot be started from \""
            + program.paths.djvmPath + "\". Install Quillory again, or make that file executable."});
    EXPECT_TRUE(shell.openedDocuments.empty());
}

TEST_F(ViewPicsTest, WithoutAViewerTheViewFileStaysAndTheUserIsTold)
{
    // The join itself succeeds; just the opening fails, so the message still reports success
    // first.
    shell.documentResult = false;

    View(Pics({"p1"}));

    EXPECT_TRUE(fs::exists(ViewFile()));
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"Processing successfully finished.\n"
                                  "But no DjVu viewer is installed on your computer."});
}

TEST_F(ViewPicsTest, BuildViewFileTellsTheOutcome)
{
    fs::create_directories(program.paths.picsFolder);
    // The existing but empty folder separates kEmptyList from kFailed, which the missing pic gives
    // below.
    EXPECT_EQ(BuildViewFile(program.paths, LanguageTable {}, {}, prompts), ViewFileResult::kEmptyList);
    EXPECT_EQ(BuildViewFile(program.paths, LanguageTable {}, Pics({"p1"}), prompts), ViewFileResult::kBuilt);
    EXPECT_EQ(BuildViewFile(program.paths, LanguageTable {}, {program.paths.picsFolder + "none.djvu"}, prompts),
        ViewFileResult::kFailed);
    EXPECT_TRUE(shell.openedDocuments.empty());
}

}  // namespace
}  // namespace quillory
