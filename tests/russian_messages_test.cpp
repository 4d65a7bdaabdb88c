// A window user reading Russian reads none of our texts in English: each message added since the first
// language files, raised on purpose with the Russian file in use.

#include "convert/ConversionRun.h"
#include "djvu/Insertion.h"
#include "djvu/OutputChecks.h"
#include "djvu/TargetPreparation.h"
#include "i18n/BuiltinTexts.h"

#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/FakeProgramFolder.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace quillory {
namespace {

using testing::TempFolder;

// The fixed words of a text: what stands before its first "%" mark.
std::string FixedStart(std::string_view text)
{
    // Without a "%" find returns npos and substr takes the whole text. A text that opens with its
    // mark gives an empty string.
    return std::string(text.substr(0, text.find('%')));
}

class RussianMessagesTest : public ::testing::Test {
protected:
    // The message `raise` shows reads as the Russian text of `key`, and holds nothing of the English one.
    void ExpectRussian(const TextKey& key, const std::function<std::string()>& raise)
    {
        SCOPED_TRACE(key.key);
        const std::string shown = raise();
        const std::string english = FixedStart(BuiltinText(key.number));
        const std::string russian = FixedStart(russianTable.LocalizedText(key));
        // An empty string is found in every text, so an empty Russian start would let the next
        // check pass without proving anything. ASSERT leaves only this helper; the test goes on to
        // its next message.
        ASSERT_FALSE(russian.empty());
        EXPECT_NE(shown.find(russian), std::string::npos) << shown;
        // An English text that opened with its mark would fail here, since find returns 0 for an
        // empty string.
        EXPECT_EQ(shown.find(english), std::string::npos) << shown;
    }
    // Empty when no prompt was shown, so a missing message fails in ExpectRussian instead of
    // calling back() on an empty vector.
    std::string LastMessage() const { return prompts.messages.empty() ? std::string() : prompts.messages.back(); }

    LanguageTable russianTable {QUILLORY_SOURCE_DIR "data/languages/russian.ini"};
    TempFolder folder;
    testing::FakeProgramFolder program;
    MemoryControls controls;
    testing::FakeFileListView rows;
    testing::FakeUserPrompts prompts;
    testing::FakeShell shell;
    testing::ScriptedProgressRunner runner;
    // Built from the members above, so it must stay declared after them: members are initialised
    // in the order of declaration.
    MainWindowState state {program.paths, russianTable, {}, {}, controls, rows, prompts, shell, runner};
};

TEST_F(RussianMessagesTest, TheOutputsRefusals)
{
    const std::string notDjVu = folder.Write("scan.djvu", "II*\0 not a book");
    ExpectRussian(texts::STRING_OUTPUT_IS_FOLDER, [&] { return *OutputRefusal(folder.str(), {}, russianTable); });
    ExpectRussian(texts::STRING_OUTPUT_FOLDER_MISSING,
        [&] { return *OutputRefusal(folder.str() + "gone/out.djvu", {}, russianTable); });
    ExpectRussian(texts::STRING_OUTPUT_IS_TARGET, [&] {
        const std::string target = folder.Write("book.djvu", "book");
        return *OutputRefusal(target, {target}, russianTable);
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
        // The refusal is taken from the recorded prompts, not from what the call returns.
        PrepareTarget(program.paths, russianTable, prompts, notDjVu, folder.str() + "out.djvu");
        return LastMessage();
    });
}

TEST_F(RussianMessagesTest, AStopThatWroteNothingAndTheFitOptionsRefusal)
{
    ExpectRussian(texts::STRING_NOTHING_WRITTEN, [&] {
        std::string status;
        // FinishInsertion needs the worker's side of the progress, so it runs inside the runner;
        // its status is read from the runner's view once Run is back.
        runner.Run({}, [&](ProgressWorkerSide& progress) {
            FinishInsertion(state, progress, InsertionEnd {InsertionOutcome::stopped}, false);
        });
        return runner.view.status;
    });
    ConversionSettings fit;
    fit.fitToPage = true;
    const std::string scan = folder.Write("scan.tif", "II*, a TIFF scan and not a book");
    // One refusal carries two texts: this check and the next raise the same error from the same
    // scan and look for a different text in it.
    ExpectRussian(texts::STRING_FIT_NEEDS_BOOK, [&] { return ReadFitTargetPages(fit, scan, russianTable).error; });
    ExpectRussian(texts::STRING_NOT_DJVU_FILE, [&] { return ReadFitTargetPages(fit, scan, russianTable).error; });
    ExpectRussian(texts::STRING_FILE_EMPTY,
        [&] { return ReadFitTargetPages(fit, folder.Write("empty.djvu", ""), russianTable).error; });
}

}  // namespace
}  // namespace quillory
