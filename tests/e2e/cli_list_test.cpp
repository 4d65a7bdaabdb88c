// quillory-cli list, run from a program folder of the test's own on folders the test makes.

#include "settings/SettingsStore.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillory;
using namespace quillory::testing;

namespace {

// Runs the list command on folders of small files and checks its table: a running number, the file
// name, the page number and the name of the pic, separated by tabs. List() puts the program and
// the command before the inputs, and Settings() opens the settings.ini of that same program
// folder, so a test can change the rule between two runs. Each test has its own program and scans
// folders, so no setting carries over to the next.
class CliListTest : public ::testing::Test {
protected:
    ProgramRun List(std::vector<std::string> inputs, const std::string& workingFolder = {})
    {
        inputs.insert(inputs.begin(), {m_program / "quillory-cli", "list"});
        return RunProgram(inputs, workingFolder);
    }
    SettingsStore Settings() const { return SettingsStore(m_program / "settings.ini"); }

    ProgramFolderCopy m_program;
    TempFolder m_scans;
};

TEST_F(CliListTest, ListsTheAcceptedFilesOfAFolderSortedByName)
{
    // The order expected below ignores case ("cover" before "P1") and compares digits as
    // characters ("p10" before "p9"). The last three files must be missing from it: a hidden one,
    // one in a subfolder and one without ".sep".
    m_scans.Write("p9.sep.tif");
    m_scans.Write("p10.sep.tif");
    m_scans.Write("P1.sep.jpg");
    m_scans.Write("page 3.sep.bmp");
    m_scans.Write("cover.sep.png");
    m_scans.Write(".p4.sep.tif");
    m_scans.Write("sub/p5.sep.tif");
    m_scans.Write("p6.tif");

    ProgramRun run = List({m_scans.str()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A name without digits, such as cover, has page number -1.
    EXPECT_EQ(run.out,
        "1\tcover.sep.png\t-1\tcover.sep.djvu\n"
        "2\tP1.sep.jpg\t1\tP1.sep.djvu\n"
        "3\tp10.sep.tif\t10\tp10.sep.djvu\n"
        "4\tp9.sep.tif\t9\tp9.sep.djvu\n"
        "5\tpage 3.sep.bmp\t3\tpage 3.sep.djvu\n");
    EXPECT_TRUE(std::filesystem::exists(m_program / "settings.ini"));
}

TEST_F(CliListTest, FilesAndFoldersGoIntoOneListByTheRuleInForce)
{
    std::string single = m_scans.Write("one/0001_0012.b.tiff");
    m_scans.Write("two/p7.b.tif");
    m_scans.Write("two/p8.tif");
    m_scans.Write("two/p.9.b.tif");
    // This run has to come before the settings are changed, because it creates the file that they
    // are written to.
    ASSERT_EQ(List({m_scans.str() + "two"}).exitCode, 1);  // nothing under the SK rule; the defaults are written
    SettingsStore settings = Settings();
    settings.WriteInt(kSectionGeneral, "CheckCustomFilename", 1);
    settings.WriteInt(kSectionGeneral, "m_addon2", 2);

    // The sorting spans the inputs: 0001_0012 comes first although its folder is given last. Its
    // page number is the last group of digits, 12 and not 1.
    ProgramRun run = List({m_scans.str() + "two", single, m_scans.str() + "one/"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The file given alone and with its folder is taken once.
    EXPECT_EQ(run.out,
        "1\t0001_0012.b.tiff\t12\t0001_0012.djvu\n"
        "2\tp7.b.tif\t7\tp7.djvu\n");
}

TEST_F(CliListTest, RelativeInputsAreTakenWithTheirFullPath)
{
    // p3.tif has no ".sep" of its own and is accepted through its folder's name, which shows only
    // once the relative input is made a full path.
    std::filesystem::path book = m_scans.path() / "book.sep.v2";
    m_scans.Write("book.sep.v2/p3.tif");

    ProgramRun run = List({"p3.tif", "."}, book.string());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1\tp3.tif\t3\tp3.djvu\n");  // the file and its folder "." are one input
}

TEST_F(CliListTest, NothingAcceptedPrintsNothingAndFails)
{
    // Naming a file directly does not exempt it from the rule. The other file has the mark but not
    // the type of an image.
    std::string unmarked = m_scans.Write("p1.png");
    m_scans.Write("notes.sep.txt");
    ProgramRun run = List({m_scans.str(), unmarked});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("quillory-cli: no input is accepted, so nothing is done."), std::string::npos) << run.err;
}

TEST_F(CliListTest, AMissingInputIsAUsageErrorNamingIt)
{
    std::string present = m_scans.Write("p1.sep.tif");
    for (const std::vector<std::string>& inputs :
        {std::vector<std::string> {present, m_scans.str() + "no such.sep.tif"}, std::vector<std::string> {}}) {
        ProgramRun run = List(inputs);
        EXPECT_EQ(run.exitCode, 64);
        // The input that exists is not listed either: one missing input stops the whole command.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: quillory-cli list"), std::string::npos) << run.err;
        // back() on an empty vector is undefined, and the case without inputs has no name to
        // report.
        if (!inputs.empty()) {
            EXPECT_NE(run.err.find("\"" + inputs.back() + "\""), std::string::npos) << run.err;
        }
    }
}

TEST_F(CliListTest, HelpNeedsNoProgramFolderSetUp)
{
    // Removing this folder makes an ordinary run fail its start checks with status 3, so status 0
    // shows that help is answered before them.
    std::filesystem::remove_all(m_program / "help");
    ProgramRun run = List({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: quillory-cli list [OPTION]... INPUT...\n", 0), 0u) << run.out;
    EXPECT_FALSE(std::filesystem::exists(m_program / "settings.ini"));
}

TEST_F(CliListTest, AFailedStartCheckEndsWithStatus3)
{
    m_scans.Write("p1.sep.tif");
    std::filesystem::remove_all(m_program / "help");
    ProgramRun run = List({m_scans.str()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("The \"help\" folder is not found."), std::string::npos) << run.err;
}

}  // namespace
