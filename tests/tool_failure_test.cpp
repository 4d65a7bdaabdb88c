/*
 * Checks how the failed run of a console tool is put into words for the user. LastOutputLine picks
 * the one telling line out of a tool's output, and ToolFailureText sets it beside the tool's name,
 * the file and the way the run ended. Some runs are written by hand as ToolRun values; others are
 * real, so that the messages of DjVuLibre and the signals of the system are met as they come. The
 * real ones need cjb2 and djvmcvt in /usr/bin.
 */
#include "tools/ToolFailure.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>

namespace quillory {
namespace {

using testing::TempFolder;

// Blank lines at the end are skipped, and spaces are cut from the end of a line but kept at its
// start. In a block of lines marked "***" the message is the first one, and the last block wins. A
// message id after byte 3 gives way to the text on the line before it; standing alone, it is
// quoted without that byte and with its tabs as spaces.
TEST(LastOutputLine, IsTheLastLineThatSaysSomething)
{
    const struct {
        const char* output;
        const char* line;
    } cases[] = {
        {"", ""},
        {"\n \n", ""},
        {"one line", "one line"},
        {"first\nsecond\n", "second"},
        {"first\r\nsecond\r\n\r\n", "second"},
        {"  indented  \n", "  indented"},
        {"*** Unexpected End Of File.\n*** (IFFByteStream.cpp:237)\n*** 'int DJVU::IFFByteStream::get_chunk()'\n",
            "Unexpected End Of File."},
        {"djvuextract: reading\n*** Malformed INCL chunk.\n*** (DjVuFile.cpp:1)\n", "Malformed INCL chunk."},
        {"*** first block\nbetween\n*** second block\n*** (x.cpp:2)\n", "second block"},
        // djvmcvt -i on a cut file: the message id after byte 3, its text on the line before.
        {"Unexpected End Of File.\n\003EOF\n*** (IFFByteStream.cpp:214)\n*** 'int DJVU::IFFByteStream::get_chunk()'\n",
            "Unexpected End Of File."},
        {"\003EOF\n*** (IFFByteStream.cpp:214)\n", "EOF"},
        {"\003ByteStream.open_fail\tdict0002.iff\tNo such file or directory",
            "ByteStream.open_fail dict0002.iff No such file or directory"},
        {"*** a message with (brackets) in it\n*** (DjVuFile.cpp:1)\n*** 'f()'", "a message with (brackets) in it"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastOutputLine(c.output), c.line) << '"' << c.output << '"';
}

TEST(LastOutputLine, QuotesWhatDjVuLibresToolsSayWhole)
{
    // A bilevel page cut short: djvmcvt writes the text, then the message's id "\003EOF", then the block.
    TempFolder folder;
    // A plain PBM of 8 by 8 pixels: the 64 ones make every pixel black.
    folder.Write("page.pbm", "P1\n8 8\n" + std::string(64, '1') + "\n");
    // Asserted, because without a page there is nothing to cut and the rest would fail for another
    // reason.
    ASSERT_TRUE(RunConsoleTool(
        ToolCommand("/usr/bin/cjb2").AddPath(folder.str() + "page.pbm").AddPath(folder.str() + "page.djvu"))
                    .Succeeded());
    // The first 40 bytes keep the start of the page and lose its end.
    std::string cut = folder.Write("cut.djvu", folder.Read("page.djvu").substr(0, 40));
    ToolCommand split("/usr/bin/djvmcvt");
    // The folder goes in without its final slash, which str() adds, and the index file is named by
    // its full path.
    split.Add("-i")
        .AddPath(cut)
        .AddPath(folder.str().substr(0, folder.str().size() - 1))
        .AddPath(folder.str() + "index.djvu");
    ToolRun run = RunConsoleTool(split);
    ASSERT_FALSE(run.Succeeded());
    // Makes sure the tool still writes its message id; without it the line below would no longer
    // test that the id is passed over.
    ASSERT_NE(run.output.find("\003EOF"), std::string::npos) << run.output;
    EXPECT_EQ(LastOutputLine(run.output), "Unexpected End Of File.");
}

// Made without a language table, it gives the English sentences that the tests below expect.
const KeptTexts english;

TEST(ToolFailureText, NamesTheToolTheFileTheEndAndWhatTheToolSaid)
{
    // A ToolRun left at its defaults stands for a tool that never started. The text then speaks of
    // the tool's own path and not of the file it was to work on.
    ToolRun notStarted;
    EXPECT_EQ(ToolFailureText(english, "/q/djvumake", notStarted, "/f/p.djvu"),
        "Console utility is not launched.\nThe tool \"djvumake\" cannot be started from \"/q/djvumake\". Install "
        "Quillory again, or make that file executable.");

    // In order: started, ended by a signal, exit status, output. Only the last line is quoted, and
    // its "djvumake: " is dropped because the sentence already names the tool.
    ToolRun failed {true, false, 10, "djvumake: reading chunks\ndjvumake: JB2 data requires a shape dictionary.\n"};
    EXPECT_EQ(ToolFailureText(english, "/q/djvumake", failed, "/f/p.djvu"),
        "The DjVu tool \"djvumake\" failed on \"/f/p.djvu\" with exit status 10.\n"
        "djvumake said: \"JB2 data requires a shape dictionary.\"");

    // Without output there is no "said" line at all, rather than an empty quotation.
    ToolRun silent {true, false, -1, ""};
    EXPECT_EQ(ToolFailureText(english, "/q/djvm", silent, "/f/view.djvu"),
        "The DjVu tool \"djvm\" failed on \"/f/view.djvu\" with exit status -1.");

    // The fifth value says that the exit status could not be read, so the 0 before it means
    // nothing.
    ToolRun unknownEnd {true, false, 0, "", true};
    EXPECT_EQ(ToolFailureText(english, "/q/djvuextract", unknownEnd, "/f/p.djvu"),
        "The DjVu tool \"djvuextract\" ended on \"/f/p.djvu\" without an exit status that could be read.");
    // A status of 0 alone must not pass for success.
    EXPECT_FALSE(unknownEnd.Succeeded());

    // No signal number is given, so the text can only say "a signal".
    ToolRun signalled {true, true, 0, ""};
    EXPECT_EQ(ToolFailureText(english, "/q/djvmcvt", signalled, "/f/out.djvu"),
        "The DjVu tool \"djvmcvt\" was ended by a signal while working on \"/f/out.djvu\".");
}

TEST(ToolFailureText, NamesTheSignalThatEndedTheToolAndAfterSigkillThatMemoryMayHaveRunOut)
{
    TempFolder folder;
    // The script sends the signal named by its first argument to itself, "$$" being its own
    // process id.
    const std::string tool = folder.Write("tool", "#!/bin/sh\nkill -$1 $$\n");
    // Gives the owner the right to execute; a file just written has none and could not be started.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    // Only SIGKILL adds the sentence about memory, as Linux ends processes with it when memory
    // runs out.
    const struct {
        const char* signal;
        const char* text;
    } cases[] = {
        {"KILL", "signal SIGKILL (Killed) while working on \"/f/p.djvu\". The system may have run out of memory."},
        {"TERM", "signal SIGTERM (Terminated) while working on \"/f/p.djvu\"."},
        {"SEGV", "signal SIGSEGV (Segmentation fault) while working on \"/f/p.djvu\"."},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunConsoleTool(ToolCommand(tool).Add(c.signal));
        // If the run had not ended by a signal, the text compared next would be about something
        // else.
        ASSERT_TRUE(run.signalled) << c.signal;
        EXPECT_EQ(ToolFailureText(english, tool, run, "/f/p.djvu"),
            std::string("The DjVu tool \"tool\" was ended by ") + c.text);
    }
}

// In another language every sentence is that language's; only the names, paths and the tool's own words are not.
TEST(ToolFailureText, SpeaksTheLanguageInUseAndQuotesTheToolsOwnWords)
{
    // The same sentences filled from the program's own Russian language file, so a changed wording
    // there has to be changed here too.
    const KeptTexts russian(LanguageTable {QUILLORY_SOURCE_DIR "data/languages/russian.ini"});
    EXPECT_EQ(ToolFailureText(russian, "/q/djvumake", ToolRun {}, "/f/p.djvu"),
        "Консольная утилита не запущена.\nПрограмму «djvumake» нельзя запустить из «/q/djvumake». Установите Quillory "
        "заново или сделайте этот файл исполняемым.");
    // The quoted words stay in English and lose their "*** ", as LastOutputLine leaves them.
    EXPECT_EQ(
        ToolFailureText(russian, "/q/djvm", ToolRun {true, false, 10, "*** Unexpected End Of File.\n"}, "/f/v.djvu"),
        "Утилита DjVu «djvm» завершилась с ошибкой на «/f/v.djvu», код выхода 10.\n"
        "djvm сообщает: «Unexpected End Of File.»");
    // The sixth value is the signal's number; its name is kept untranslated inside the Russian
    // sentence.
    EXPECT_EQ(ToolFailureText(russian, "/q/djvmcvt", ToolRun {true, true, 0, "", false, SIGKILL}, "/f/out.djvu"),
        "Утилита DjVu «djvmcvt» прервана (signal SIGKILL (Killed)) во время работы над «/f/out.djvu». Возможно, в "
        "системе закончилась память.");
}

}  // namespace
}  // namespace quillory
