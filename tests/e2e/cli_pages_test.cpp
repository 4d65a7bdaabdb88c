// quillory-cli pages, run from a program folder of the test's own.

#include "support/IffBytes.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillory::testing;

namespace {

// Runs the pages command on small DjVu files assembled in memory and checks its exit code and what
// goes to each output stream. Pages() puts the program and the command before a test's arguments,
// so an empty list tests the call without a document. A count goes to stdout alone; a failed run
// must leave stdout empty.
class CliPagesTest : public ::testing::Test {
protected:
    ProgramRun Pages(std::vector<std::string> args)
    {
        args.insert(args.begin(), {m_program / "quillory-cli", "pages"});
        return RunProgram(args);
    }

    ProgramFolderCopy m_program;
    TempFolder m_documents;
};

TEST_F(CliPagesTest, PrintsThePageCount)
{
    // The bundle has four components, but the shared DJVI one is not a page, so the count is 3.
    // The space and the "$1" in the name must reach the program unchanged, with no shell expanding
    // them.
    std::string book = m_documents.Write(
        "-my book $1.djvu", Bundle({Form("DJVI", {Chunk("Djbz", "d")}), Page(1, 1), Page(2, 2), Page(3, 3)}));
    ProgramRun run = Pages({book});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "3\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliPagesTest, WalkerErrorsAndWrongUsageAreReportedOnStderr)
{
    std::string missing = m_documents.str() + "missing.djvu";
    // The first 40 bytes are enough for the file to be opened and read, but it ends before its
    // pages can be counted.
    std::string cut = m_documents.Write("cut.djvu", Bundle({Page(1, 1), Page(2, 2)}).substr(0, 40));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // A document that cannot be read gives 1 and wrong usage gives 64, so a script can tell them
    // apart.
    const Case cases[] = {
        {{missing}, 1, "quillory-cli: Cannot open djvu file.\n" + missing + "\n"},
        {{cut}, 1, "quillory-cli: Premature end of file\n" + cut + "\n"},
        {{}, 64, "quillory-cli: pages takes one DOCUMENT\nusage: quillory-cli pages DOCUMENT\n"},
        {{cut, cut}, 64, "quillory-cli: pages takes one DOCUMENT\nusage: quillory-cli pages DOCUMENT\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        ProgramRun run = Pages(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        // Compares just the beginning, as long as the expected text, so further lines may follow
        // it.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
}

TEST_F(CliPagesTest, HelpPrintsTheUsage)
{
    ProgramRun run = Pages({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: quillory-cli pages DOCUMENT\n", 0), 0u) << run.out;
}

TEST_F(CliPagesTest, AFailedStartCheckEndsWithStatus3)
{
    // The document is a valid one, so the status can come only from the tool removed next.
    std::string book = m_documents.Write("book.djvu", DjVuFile(Page(1, 1)));
    std::filesystem::remove(m_program / "fi_c44");
    ProgramRun run = Pages({book});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quillory-cli: File \"fi_c44\" not found.\n");
}

}  // namespace
