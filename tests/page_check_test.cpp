// The check of rebuilt pages with libdjvulibre, on pages made by minidjvu and djvused that include shared files,
// called from several threads at once as an insertion with several jobs does. Decoded by DjVuLibre on several
// threads at once, such pages fail ("recursive opening of the same file"), lose memory and take DjVuLibre's
// locks in either order.
#include "djvu/PageCheck.h"

#include "djvu/RebuiltPagesCheck.h"
#include "fakes/FakeUserPrompts.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace quillory {
namespace {

using namespace quillory::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

void RunTool(const std::vector<std::string>& command, const std::string& folder = {})
{
    ProgramRun run = RunProgram(command, folder);
    ASSERT_EQ(run.exitCode, 0) << command[0] << ": " << run.err;
}

// A book of three text pages by minidjvu (a shared dictionary) with shared annotations by djvused, split by
// djvmcvt: every page file includes two shared files by their bare names.
class PageCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string f = folder.str();
        std::vector<std::string> command {"/usr/bin/minidjvu", "-i", "-p", "3"};
        for (int page = 1; page <= 3; ++page) {
            std::string image = f + "text" + std::to_string(page) + ".pbm";
            RunTool({"/usr/bin/convert", "-size", "600x800", "xc:white", "-fill", "black", "-draw",
                "rectangle 50," + std::to_string(40 * page) + " 500,120", "-draw", "circle 300,500 300,420",
                "-monochrome", image});
            command.push_back(image);
        }
        command.push_back("index.djvu");
        RunTool({"/usr/bin/mkdir", f + "minidjvu", f + "split"});
        RunTool(command, f + "minidjvu");
        RunTool({"/usr/bin/djvmcvt", "-b", f + "minidjvu/index.djvu", f + "book.djvu"});
        folder.Write("shared.ant", "(background #ffffff)\n");
        RunTool({"/usr/bin/djvused", "-s", f + "book.djvu", "-e", "create-shared-ant; set-ant " + f + "shared.ant"});
        RunTool({"/usr/bin/djvmcvt", "-i", f + "book.djvu", f + "split", f + "split/index.djvu"});
        for (int page = 1; page <= 3; ++page)
            pages.push_back(f + "split/text" + std::to_string(page) + ".djvu");
    }

    // The errors of `rounds` checks of every page on each of `threads` threads at once.
    std::vector<std::string> ErrorsOfChecksAtOnce(int threads, int rounds) const
    {
        std::mutex mutex;
        std::vector<std::string> errors;
        std::vector<std::thread> checks;
        for (int t = 0; t < threads; ++t) {
            checks.emplace_back([&] {
                for (int round = 0; round < rounds; ++round) {
                    for (const std::string& page : pages) {
                        if (std::optional<std::string> error = PageDecodeError(page)) {
                            std::lock_guard lock(mutex);
                            errors.push_back(page + ": " + *error);
                        }
                    }
                }
            });
        }
        for (std::thread& check : checks)
            check.join();
        return errors;
    }

    TempFolder folder;
    std::vector<std::string> pages;
};

TEST_F(PageCheckTest, PagesThatIncludeTheSameFilesShowWhenCheckedAtOnce)
{
    for (const std::string& page : pages)
        EXPECT_EQ(PageDecodeError(page), std::nullopt) << page;
    EXPECT_THAT(ErrorsOfChecksAtOnce(8, 10), ElementsAre());
}

TEST_F(PageCheckTest, APageThatCannotShowIsToldSoWhileOthersAreChecked)
{
    // The dictionary the pages include, cut short: no page can show.
    std::string dictionary = folder.str() + "split/text1.iff";
    std::string bytes = folder.Read("split/text1.iff");
    folder.Write("split/text1.iff", bytes.substr(0, bytes.size() / 2));
    std::vector<std::string> errors = ErrorsOfChecksAtOnce(4, 2);
    EXPECT_EQ(errors.size(), 4u * 2 * pages.size());
    for (const std::string& error : errors)
        EXPECT_THAT(error, Not(HasSubstr("recursive opening"))) << error;
}

TEST_F(PageCheckTest, APageThatDecodesButDrawsNothingCannotShow)
{
    // djvumake's page of an INFO chunk alone: DjVuLibre decodes it (ddjvu converts it, with a warning) and draws
    // nothing.
    const std::string empty = folder.str() + "empty.djvu";
    RunTool({"/usr/bin/djvumake", empty, "INFO=600,800,300"});
    EXPECT_EQ(PageDecodeError(empty), "its page cannot be rendered");
    EXPECT_EQ(PageDecodeError(pages.front()), std::nullopt) << "a page that shows, checked after it";
}

// A bundled document of a page that shows and one that draws nothing (djvumake's page of an INFO chunk alone).
std::string DocumentWithAnEmptySecondPage(const TempFolder& folder)
{
    const std::string f = folder.str();
    folder.Write("grey.pgm", "P5 16 16 255\n" + std::string(256, char(160)));
    RunTool({"/usr/bin/c44", f + "grey.pgm", f + "grey.djvu"});
    RunTool({"/usr/bin/djvumake", f + "empty.djvu", "INFO=600,800,300"});
    RunTool({"/usr/bin/djvm", "-c", f + "mixed.djvu", f + "grey.djvu", f + "empty.djvu"});
    return f + "mixed.djvu";
}

TEST_F(PageCheckTest, APageOfADocumentIsCheckedByItsIndexWithTheSharedFilesItIncludes)
{
    const std::string book = folder.str() + "book.djvu";
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(PageDecodeError(book, index), std::nullopt) << index;
    EXPECT_EQ(PageDecodeError(book, 3), "it has no page 4");
    EXPECT_EQ(PageDecodeError(book, -1), "it has no page 0");
    const std::string mixed = DocumentWithAnEmptySecondPage(folder);
    EXPECT_EQ(PageDecodeError(mixed, 0), std::nullopt);
    EXPECT_EQ(PageDecodeError(mixed, 1), "its page cannot be rendered");
}

// djvupagecheck - given "PLACE:N<tab>FILE" items: the least place of a page that does not show is told.
TEST_F(PageCheckTest, TheCheckerTakesPagesOfADocumentByNumberOnItsInput)
{
    const std::string mixed = DocumentWithAnEmptySecondPage(folder);
    const auto check = [&](const std::string& items) {
        folder.Write("items", items);
        return RunProgram({"/bin/sh", "-c",
            "exec '" QUILLORY_PROGRAM_FOLDER "djvupagecheck' - < '" + folder.str() + "items'"});
    };
    const std::string n(1, '\0');
    ProgramRun shows = check("4:1\t" + mixed + n + "2\t" + folder.str() + "grey.djvu" + n);
    EXPECT_EQ(shows.exitCode, 0) << shows.out << shows.err;
    ProgramRun empty = check("7:1\t" + mixed + n + "5:2\t" + mixed + n + "6:2\t" + mixed + n);
    EXPECT_EQ(empty.exitCode, kPageCannotShow);
    EXPECT_EQ(empty.out, "5\tits page cannot be rendered\n");
    ProgramRun missing = check("3:9\t" + mixed + n);
    EXPECT_EQ(missing.exitCode, kPageCannotShow);
    EXPECT_EQ(missing.out, "3\tit has no page 9\n");
    for (const std::string& wrong : {"1:0\t" + mixed, "1:\t" + mixed, "1:2x\t" + mixed})
        EXPECT_EQ(check(wrong + n).exitCode, 2) << wrong;
}

// The pages of a written book given to the checkers by number, in any order: the least place of a page that
// does not show is told by its page number.
TEST_F(PageCheckTest, RebuiltPagesOfAWrittenBookAreCheckedByNumberAndTheFirstThatCannotShowIsNamed)
{
    const std::string mixed = DocumentWithAnEmptySecondPage(folder);
    TempFolder program;
    std::filesystem::create_symlink(QUILLORY_PROGRAM_FOLDER "djvupagecheck", program.path() / "djvupagecheck");
    const AppPaths paths = AppPaths::ForProgramFolder(program.str());
    for (std::size_t checkers : {1u, 3u}) {
        SCOPED_TRACE(checkers);
        FakeUserPrompts prompts;
        RebuiltPagesCheck shows(paths, checkers);
        shows.AddDocumentPage(0, mixed, 1);
        shows.AddDocumentPage(1, folder.str() + "book.djvu", 3);
        EXPECT_TRUE(shows.Finish(KeptTexts {}, prompts));
        RebuiltPagesCheck fails(paths, checkers);
        fails.AddDocumentPage(4, mixed, 2);
        fails.AddDocumentPage(0, mixed, 1);
        fails.AddDocumentPage(2, mixed, 2);
        fails.AddDocumentPage(3, mixed, 5);
        EXPECT_FALSE(fails.Finish(KeptTexts {}, prompts));
        EXPECT_THAT(prompts.messages,
            ElementsAre("The rebuilt page 2 cannot be shown by DjVuLibre: its page cannot be rendered"));
    }
}

}  // namespace
}  // namespace quillory
