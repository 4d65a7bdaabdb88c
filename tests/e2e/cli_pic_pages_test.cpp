// quillory-cli insert with the real tools on pics that know their pages: a pic that convert made with the book
// for one page is refused on another (status 2, nothing written, the target not even split), and --no-clobber
// leaves an existing output before any work.

#include "e2e/DjVuDocuments.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quillory;
using namespace quillory::testing;
namespace fs = std::filesystem;

namespace {

class CliPicPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteQuietSettings(program / "settings.ini");
        fs::create_directories(scans());
        // Three pages of text made by cjb2, so that each has a mask.
        std::vector<std::string> pages {"-c", book};
        for (int page = 1; page <= 3; ++page) {
            const std::string name = work.str() + "page" + std::to_string(page);
            Tool("convert",
                {"-size", "600x800", "xc:white", "-fill", "black", "-draw",
                    "rectangle 50," + std::to_string(60 * page) + " 500," + std::to_string(60 * page + 40),
                    "-monochrome", name + ".pbm"});
            Tool("cjb2", {"-dpi", "100", name + ".pbm", name + ".djvu"});
            pages.push_back(name + ".djvu");
        }
        Tool("djvm", pages);
    }

    std::string scans() const { return work.str() + "scans/"; }
    std::string Scan(const std::string& name) const
    {
        Tool("convert", {"-size", "300x400", "gradient:#c03020-#f0e040", "-depth", "8", scans() + name});
        return scans() + name;
    }
    ProgramRun Cli(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program / "quillory-cli");
        return RunProgram(arguments);
    }
    bool Split() const { return fs::exists(program / "tmp/file") && !fs::is_empty(program / "tmp/file"); }

    TempFolder work;
    ProgramFolderCopy program;
    const std::string book = work.str() + "book.djvu";
    const std::string output = work.str() + "out.djvu";
};

TEST_F(CliPicPagesTest, APicMadeWithTheBookForAnotherPageStopsTheInsertionWithStatus2)
{
    Scan("p001.sep.ppm");
    Scan("p003.sep.ppm");
    Scan("p099.sep.ppm");  // beyond the book's 3 pages: encoded plain, for page 99 all the same
    Scan("cover.sep.ppm");  // no page number: made for no page, it goes to the one insert gives it
    ProgramRun convert = Cli({"convert", "--target", book, scans()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(FileBytes(program / "tmp/images/pages.txt"),
        "cover.sep.djvu\t-1\tbook\np001.sep.djvu\t1\tbook,masked\np003.sep.djvu\t3\tbook,masked\np099.sep."
        "djvu\t99\tbook\n");
    const std::string targetBytes = FileBytes(book);

    struct Case {
        const char* input;
        const char* message;
    };
    for (const Case& c : {Case {"p003.sep.ppm=2",
                              "The pic \"p003.sep.djvu\" of \"p003.sep.ppm\" was made for page 3, but its row now "
                              "names page 2, where it does not fit. Convert \"p003.sep.ppm\" again for page 2, then "
                              "insert."},
             Case {"p099.sep.ppm=2", "was made for page 99, but its row now names page 2"}}) {
        ProgramRun insert
            = Cli({"insert", "--target", book, "--output", output, scans() + "p001.sep.ppm", scans() + c.input});
        EXPECT_EQ(insert.exitCode, 2) << insert.err;
        EXPECT_NE(insert.err.find(c.message), std::string::npos) << insert.err;
        EXPECT_EQ(Lines(insert.err).back(), "Insertion stopped.") << insert.err;
        EXPECT_TRUE(insert.out.empty()) << insert.out;
        EXPECT_FALSE(fs::exists(output)) << c.input;
        EXPECT_FALSE(Split()) << "the target was split";
        EXPECT_EQ(FileBytes(book), targetBytes);
    }

    // On the pages they were made for, the same pics go in, and the cover on the page it is given.
    ProgramRun insert = Cli({"insert", "--target", book, "--output", output, scans() + "p001.sep.ppm",
        scans() + "p003.sep.ppm", scans() + "cover.sep.ppm=2"});
    EXPECT_EQ(insert.exitCode, 0) << insert.err;
    EXPECT_TRUE(fs::exists(output));
}

TEST_F(CliPicPagesTest, NoClobberLeavesAnExistingOutputBeforeAnyWork)
{
    Scan("p001.sep.ppm");
    ASSERT_EQ(Cli({"convert", scans()}).exitCode, 0);
    {
        std::ofstream(output) << "older output";
    }

    ProgramRun refused = Cli({"insert", "--no-clobber", "--target", book, "--output", output, scans()});
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find("The output file \"" + output
                  + "\" exists already and is left as it is (--no-clobber). Remove it or name another output, then "
                    "insert."),
        std::string::npos)
        << refused.err;
    EXPECT_TRUE(refused.out.empty());
    EXPECT_EQ(FileBytes(output), "older output");
    EXPECT_FALSE(Split());

    ProgramRun replaced = Cli({"insert", "--target", book, "--output", output, scans()});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_NE(FileBytes(output), "older output");

    fs::remove(output);
    ProgramRun fresh = Cli({"insert", "--no-clobber", "--target", book, "--output", output, scans()});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_TRUE(fs::exists(output));

    ProgramRun help = Cli({"insert", "--help"});
    EXPECT_NE(help.out.find("--no-clobber"), std::string::npos) << help.out;
}

}  // namespace
