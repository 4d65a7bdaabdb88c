// A window user reading Russian reads none of our texts in English: each message added since the first
// language files, raised on purpose with the Russian file in use.

#include "convert/ConversionRun.h"
#include "convert/EncodePic.h"
#include "convert/ViewPics.h"
#include "djvu/DjVuTool.h"
#include "djvu/Insertion.h"
#include "djvu/InsertionMessages.h"
#include "djvu/OutputChecks.h"
#include "djvu/StopAdvice.h"
#include "djvu/TargetPreparation.h"
#include "i18n/BuiltinTexts.h"

#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/FakeProgramFolder.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"
#include "window/FolderBrowserRules.h"
#include "window/MainWindowInit.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace quillory {
namespace {

using testing::TempFolder;

// The fixed words of a text: its longest stretch without a "%" mark.
std::string FixedStart(std::string_view text)
{
    // Example: "Pics made: %1 of %2." splits into "Pics made: ", " of " and ".", and the first,
    // with 11 characters, is returned.
    std::string_view longest;
    // The bound includes the end of the text, so an empty text still takes one pass and gives an
    // empty result.
    for (std::size_t start = 0; start <= text.size();) {
        // Without a further mark, find gives npos, and min turns that into the end of the text, so
        // the last stretch is measured like the others.
        const std::size_t mark = std::min(text.find('%', start), text.size());
        if (mark - start > longest.size())
            longest = text.substr(start, mark - start);
        start = mark + 2;  // past "%N"
    }
    // Returned as a copy because the view points into the caller's text, which may be a temporary.
    return std::string(longest);
}

// Checks what a user would see against two sources: the Russian language file and the built-in
// English texts. The fakes catch the message, and only the fixed words are compared because the
// marks have been filled in by then.
class RussianMessagesTest : public ::testing::Test {
protected:
    // The message `raise` shows reads as the Russian text of `key`, and holds nothing of the English one.
    void ExpectRussian(const TextKey& key, const std::function<std::string()>& raise)
    {
        SCOPED_TRACE(key.key);
        const std::string shown = raise();
        const std::string english = FixedStart(BuiltinText(key.number));
        const std::string russian = FixedStart(russianTable.LocalizedText(key));
        // An empty string is found in every text, so an empty translation would otherwise pass the
        // next check.
        ASSERT_FALSE(russian.empty());
        EXPECT_NE(shown.find(russian), std::string::npos) << shown;
        EXPECT_EQ(shown.find(english), std::string::npos) << shown;
    }
    // With no message shown this gives an empty text, which then fails the search for the Russian
    // words.
    std::string LastMessage() const { return prompts.messages.empty() ? std::string() : prompts.messages.back(); }
    std::string Script(const std::string& name, const std::string& text)
    {
        // The "#!/bin/sh" line and the owner's execute permission set below let the script be
        // started by its path, like a real tool.
        const std::string path = folder.Write(name, "#!/bin/sh\n" + text);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    // The language file of the source tree, not a copy made for the test, so a message lacking its
    // translation there fails. The path is joined from two adjacent literals, so the macro has to
    // end in a slash.
    LanguageTable russianTable {QUILLORY_SOURCE_DIR "data/languages/russian.ini"};
    TempFolder folder;
    testing::FakeProgramFolder program;
    MemoryControls controls;
    testing::FakeFileListView rows;
    testing::FakeUserPrompts prompts;
    testing::FakeShell shell;
    testing::ScriptedProgressRunner runner;
    // Made from the table above, and the state below from both, so the order of these declarations
    // matters.
    KeptTexts russianKept {russianTable};
    MainWindowState state {program.paths, russianTable, russianKept, {}, controls, rows, prompts, shell, runner};
};

// Each message of a failed tool, a missing file, a stop of Insert and Help, raised on purpose; several keys of one
// message are checked on the same raise.
TEST_F(RussianMessagesTest, ToolsFilesInsertStopsAndHelp)
{
    const std::string view = program.paths.picsFolder;
    std::filesystem::create_directories(view);
    struct Case {
        std::vector<TextKey> keys;
        std::function<std::string()> raise;
    };
    // The lambdas capture the locals by reference and run in the loop below, in the order listed.
    // Some depend on that order, as files written by one case stay for the next.
    const std::vector<Case> cases = {
        {{texts::STRING_TOOL_NOT_LAUNCHED, texts::STRING_TOOL_CANNOT_START},
            [&] {
                // The program does not exist, so the failure is one of starting it, unlike the
                // next case, where a tool starts and then exits with 10.
                RunDjVuTool(ToolCommand(folder.str() + "no-such-tool"), "book.djvu", russianKept, prompts);
                return LastMessage();
            }},
        {{texts::STRING_TOOL_FAILED, texts::STRING_TOOL_SAID},
            [&] {
                RunDjVuTool(ToolCommand(Script("djvused", "echo 'djvused: broken chunk' >&2; exit 10")), "book.djvu",
                    russianKept, prompts);
                return LastMessage();
            }},
        {{texts::STRING_ERROR_ON_FILE, texts::STRING_TOOL_SAID},  // a scan deleted before its encoding
            [&] {
                const std::string encoder = Script("fi_c44", "echo 'fi_c44: cannot open \"gone.jpg\"' >&2; exit 1");
                EncodePic(encoder, {folder.str() + "gone.jpg", "3", "", "", view + "gone.djvu", {}, {}}, russianKept,
                    prompts);
                return LastMessage();
            }},
        {{texts::STRING_FILE_NOT_FOUND, texts::STRING_CONVERT_AGAIN},
            [&] {
                // This pic is never written, so the view file cannot be put together from it.
                BuildViewFile(program.paths, russianTable, {view + "p012.sep.djvu"}, prompts);
                return LastMessage();
            }},
        {{texts::STRING_FILE_NOT_FOUND, texts::STRING_CHOOSE_BOOK_AGAIN},
            [&] {
                PrepareTarget(
                    program.paths, russianTable, prompts, folder.str() + "gone.djvu", folder.str() + "o.djvu");
                return LastMessage();
            }},
        {{texts::STRING_WRONG_DJVU, texts::STRING_ADVICE_SOURCE},
            [&] {
                // No book.pdf is written either, yet the expected message is about the wrong kind
                // of file: the name is judged before the file is looked for.
                PrepareTarget(program.paths, russianTable, prompts, folder.str() + "book.pdf", folder.str() + "o.djvu");
                return LastMessage();
            }},
        {{texts::STRING_WRONG_OUTDJVU, texts::STRING_ADVICE_DEST},
            [&] {
                // Here the target exists under a fitting name, which leaves the output's ".bak" as
                // the name to refuse.
                PrepareTarget(
                    program.paths, russianTable, prompts, folder.Write("book.djvu", "b"), folder.str() + "o.bak");
                return LastMessage();
            }},
        {{texts::STRING_SIZE_FIT_OPTION, texts::IDC_CHECK_FIT_TO_PAGE},
            [&] {
                // Both sides differ by almost the same factor: 846 x 3 is 2538 against 2539, and
                // 1099 x 3 is 3297 against 3295.
                return SizeAdvice(russianKept, "", {846, 1099}, {2539, 3295});
            }},
        {{texts::STRING_FOLDER_EXISTS},
            [&] {
                // Made beforehand, so that creating a folder of the same name is refused.
                std::filesystem::create_directories(folder.path() / "old");
                return CreateNewFolder(folder.str(), "old", russianTable).message;
            }},
        {{texts::STRING_FOLDER_NOT_MADE, texts::STRING_PATH_TOO_LONG},
            [&] { return CreateNewFolder(folder.str(), std::string(300, 'x'), russianTable).message; }},
        {{texts::STRING_HELP_NOT_FOUND, texts::STRING_HELP_PAGE_MISSING},
            [&] {
                OnHelp(state);
                return LastMessage();
            }},
        {{texts::STRING_HELP_NO_BROWSER},
            [&] {
                // Has to come after the case before it, which needs the help page to be absent.
                // With the page present, the failure set in the fake shell is what gets reported.
                program.folder.Write("help/rus.htm", "<html>");
                shell.helpResult = false;
                OnHelp(state);
                return LastMessage();
            }},
    };
    for (const Case& c : cases) {
        // Raised once for all keys of the case, so they have to appear together in a single
        // message.
        const std::string shown = c.raise();
        for (const TextKey& key : c.keys) {
            // This key is the label of an option, so its Russian text is looked up in the section
            // of the options dialog. The other keys go through AddedText.
            const bool options = key.key == texts::IDC_CHECK_FIT_TO_PAGE.key;
            const std::string russian = options ? russianTable.LocalizedText(kSectionDialogOptions, key.key, key.number)
                                                : russianTable.AddedText(key);
            SCOPED_TRACE(key.key);
            EXPECT_NE(shown.find(FixedStart(russian)), std::string::npos) << shown;
            EXPECT_EQ(shown.find(FixedStart(BuiltinText(key.number))), std::string::npos) << shown;
        }
    }
}

// The range message reads as one sentence and then "Processing aborted."; what to do names the window's cell only.
TEST_F(RussianMessagesTest, TheRangeMessageIsOneSentenceWithoutCommandLineSyntax)
{
    const std::string message
        = RangeMessage(russianKept, "p099.jpg", 99, 80) + "\n" + RangeAdvice(russianKept, "p099.jpg", true, 80);
    // The whole text is compared, not just its fixed words, so a stray piece of syntax or a
    // sentence said twice fails as well.
    EXPECT_EQ(message,
        "Номер иллюстрации \"p099.jpg\" равен \"99\" — вне диапазона страниц (1-80) DjVu-файла, в который "
        "выполняется вставка.\n\nОбработка прервана.\nВ документе страниц: 80. Введите номер от 1 до 80 в ячейку "
        "\"#\" строки.");
}

TEST_F(RussianMessagesTest, TheOutputsRefusals)
{
    const std::string notDjVu = folder.Write("scan.djvu", "II*\0 not a book");
    ExpectRussian(texts::STRING_OUTPUT_IS_FOLDER, [&] { return *OutputRefusal(folder.str(), {}, russianTable); });
    ExpectRussian(texts::STRING_OUTPUT_FOLDER_MISSING,
        [&] { return *OutputRefusal(folder.str() + "gone/out.djvu", {}, russianTable); });
    ExpectRussian(texts::STRING_OUTPUT_IS_TARGET, [&] {
        // The same path is given as the output and in the list of targets, so writing the output
        // would overwrite the book being read.
        const std::string target = folder.Write("book.djvu", "book");
        return *OutputRefusal(target, {target}, russianTable);
    });
    ExpectRussian(texts::STRING_OUTPUT_IS_FIFO, [&] {
        const std::string fifo = folder.str() + "pipe.djvu";
        // Opening a FIFO for writing normally blocks until a reader comes, so the refusal has to
        // rest on the file's type and not on trying to open it.
        mkfifo(fifo.c_str(), 0600);
        return *OutputRefusal(fifo, {}, russianTable);
    });
    ExpectRussian(texts::STRING_OUTPUT_IS_DEVICE, [&] {
        // The output is a link with an ordinary name, so the check must follow it to find the
        // device behind it.
        std::filesystem::create_symlink("/dev/null", folder.path() / "null.djvu");
        return *OutputRefusal(folder.str() + "null.djvu", {}, russianTable);
    });
    ExpectRussian(texts::STRING_OUTPUT_IS_SOCKET, [&] {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::string socketPath = folder.str() + "s.djvu";
        // The copy stops one byte short of the array, and the address was zeroed, so the path
        // stays terminated. A longer path would be cut and the socket made under another name.
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // Closing the descriptor leaves the socket's file in the folder, and that file is what the
        // check meets.
        close(socketFd);
        return *OutputRefusal(socketPath, {}, russianTable);
    });
    ExpectRussian(texts::STRING_OUTPUT_LINK_LOOP, [&] {
        // The link points to itself, so following it never reaches a file.
        std::filesystem::create_symlink("loop.djvu", folder.path() / "loop.djvu");
        return *OutputRefusal(folder.str() + "loop.djvu", {}, russianTable);
    });
    if (geteuid() != 0) {  // root writes anywhere
        ExpectRussian(texts::STRING_OUTPUT_FOLDER_READ_ONLY, [&] {
            const std::string locked = folder.str() + "locked/";
            // Mode 0500 lets the owner list and enter the folder but not create a file in it.
            mkdir(locked.c_str(), 0500);
            return *OutputRefusal(locked + "out.djvu", {}, russianTable);
        });
    }
    ExpectRussian(texts::STRING_DJVU_UNREADABLE, [&] {
        std::filesystem::create_directories(program.paths.picsFolder);
        // The target exists and both names end in ".djvu", so the refusal has to come from the
        // target's contents.
        PrepareTarget(program.paths, russianTable, prompts, notDjVu, folder.str() + "out.djvu");
        return LastMessage();
    });
}

TEST_F(RussianMessagesTest, AStopThatWroteNothingAndTheFitOptionsRefusal)
{
    ExpectRussian(texts::STRING_NOTHING_WRITTEN, [&] {
        std::string status;
        runner.Run({}, [&](ProgressWorkerSide& progress) {
            FinishInsertion(state, progress, InsertionEnd {InsertionOutcome::stopped, {}, 0, 0, {}}, false);
        });
        // This text goes to the status of the progress view, not to a message box, so it is read
        // from the runner.
        return runner.view.status;
    });
    ConversionSettings fit;
    fit.fitToPage = true;
    const std::string scan = folder.Write("scan.tif", "II*, a TIFF scan and not a book");
    // This check and the next raise the same error: one text has to hold both the need for a book
    // and the reason the scan is not one.
    ExpectRussian(texts::STRING_FIT_NEEDS_BOOK, [&] { return ReadFitTargetPages(fit, scan, russianTable).error; });
    ExpectRussian(texts::STRING_NOT_DJVU_FILE, [&] { return ReadFitTargetPages(fit, scan, russianTable).error; });
    ExpectRussian(texts::STRING_FILE_EMPTY,
        [&] { return ReadFitTargetPages(fit, folder.Write("empty.djvu", ""), russianTable).error; });
}

}  // namespace
}  // namespace quillory
