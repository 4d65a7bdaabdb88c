// The run lock: taken by Convert, Current, View and Insert in DjVu at their start and held until the run has
// ended; a run that finds it taken shows the message naming the folder and touches nothing.

#include "app/ClearFolder.h"
#include "app/ControlIds.h"
#include "app/RunLock.h"
#include "convert/ConversionRun.h"
#include "convert/CurrentRun.h"
#include "convert/ViewPics.h"
#include "djvu/Insertion.h"

#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/FakeProgramFolder.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::FakeFileListView;
using testing::FakeProgramFolder;
using testing::FakeShell;
using testing::FakeUserPrompts;
using testing::ScriptedProgressRunner;
using testing::TempFolder;
using State = FileLock::State;

std::string BusyMessage(const AppPaths& paths)
{
    // The work folder's path ends in a separator that the message leaves out: "/x/tmp/" is shown
    // as "/x/tmp".
    std::string folder = paths.workFolder.substr(0, paths.workFolder.size() - 1);
    return "Another Quillory run is using " + folder + ". Try again when it has ended.";
}

class RunLockTest : public ::testing::Test {
protected:
    std::string LockPath() const { return paths.workFolder + kRunLockFileName; }

    TempFolder folder;
    // Built from the folder above, so it has to stay declared after it: members are initialized in
    // the order of their declaration.
    AppPaths paths = AppPaths::ForProgramFolder(folder.str());
    FakeUserPrompts prompts;
};

TEST_F(RunLockTest, MakesTheWorkFolderAndHoldsItsLockFileUntilTheLastHolderEnds)
{
    RunLock lock = LockWorkFolders(paths, {}, prompts);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(fs::is_regular_file(LockPath()));
    // The probe runs in the same process as the holder, so the lock has to conflict between two
    // separate takings of the file, not just between two processes.
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::busy);

    RunLock worker = lock;  // the handler hands it to its worker
    // RunLock shares its ownership between copies. Dropping the first copy must leave the file
    // locked, or a run would lose its lock as soon as the handler that started it returned.
    lock.reset();
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::busy);
    worker.reset();
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::held);
}

TEST_F(RunLockTest, ASecondRunIsRefusedWithTheFolderInTheLanguageInUse)
{
    TempFolder languages;
    const struct {
        const char* name;
        std::string languageFile;  // empty: built-in English
        std::string message;
    } cases[] = {
        {"built-in English", "", BusyMessage(paths)},
        {"translated", languages.Write("russian.ini", "[DialogMain]\nSTRING_RUN_IN_PROGRESS=Занято: %1. Позже.\n"),
            "Занято: " + folder.str() + "tmp. Позже."},
        {"a language file without the key", languages.Write("old.ini", "[DialogMain]\nSTRING_OF=из\n"),
            BusyMessage(paths)},
    };
    // The comma operator makes the work folder first and then yields the path, so the lock file
    // has a folder to be created in.
    FileLock other = FileLock::TryLock((fs::create_directories(paths.workFolder), LockPath()));
    // Without a lock really held here, the refusals below would have no cause, so the test stops
    // at once.
    ASSERT_EQ(other.state(), State::held);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps adding messages. Emptying it for each case lets the comparison below
        // demand exactly one message, not just a matching one among several.
        prompts.messages.clear();
        EXPECT_FALSE(LockWorkFolders(paths, LanguageTable {c.languageFile}, prompts));
        EXPECT_EQ(prompts.messages, std::vector<std::string> {c.message});
    }
}

TEST_F(RunLockTest, ALockThatCannotBeTakenNamesTheFolderAndTheReason)
{
    // A plain file takes the name of the work folder, so neither the folder nor a lock file in it
    // can be made. The system's reason for that, "Not a directory", has to reach the message.
    folder.Write("tmp", "a file where the work folders should be");
    EXPECT_FALSE(LockWorkFolders(paths, {}, prompts));
    EXPECT_EQ(
        prompts.messages, std::vector<std::string> {"Quillory cannot lock " + folder.str() + "tmp: Not a directory."});
    // The failed attempt must not replace or empty what stands in the folder's place.
    EXPECT_EQ(folder.Read("tmp"), "a file where the work folders should be");
}

TEST_F(RunLockTest, ClearingAWorkFolderKeepsTheLockFile)
{
    RunLock lock = LockWorkFolders(paths, {}, prompts);
    folder.Write("tmp/old.djvu", "old");
    // Clearing happens while the lock is held. If the lock file were deleted, another run could
    // create a new file of the same name and lock that one, and two runs would work in the folder
    // together.
    ClearFolder(paths.workFolder);
    EXPECT_TRUE(fs::exists(LockPath()));
    EXPECT_FALSE(fs::exists(paths.workFolder + "old.djvu"));
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Tree(const TempFolder& folder)
{
    // Keyed by relative path and sorted, so two snapshots compare equal whatever order the
    // iterator gives. Folders get an entry too, which makes a newly made empty folder count as a
    // difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        std::string name = fs::relative(entry.path(), folder.path()).string();
        files[name] = entry.is_regular_file() ? folder.Read(name) : "<folder>";
    }
    return files;
}

// The four runs of the window, each with a list of two entries whose pics exist, a split target and a
// target and output that exist.
class RunEntryTest : public ::testing::Test {
protected:
    RunEntryTest()
    {
        for (const char* stem : {"p1", "p2"}) {
            // The list entry and the row added below it are made in step, so index 0 and index 1
            // mean the same scan in both.
            state.files.Append({std::string(stem) + ".tif", program.folder.str() + "scans/" + stem + ".tif"});
            rows.AddRow(std::string(stem) + ".tif", "1");
            // Old pics with known bytes: a refused run that deleted or rewrote one would show up
            // in the Tree comparison.
            program.folder.Write(std::string("tmp/images/") + stem + ".djvu", "old pic");
        }
        rows.SelectRow(0);
        program.folder.Write("tmp/file/index.djvu", "split");
        settings.WriteString(kSectionGeneral, "m_addon2", "3");
        settings.WriteString(kSectionGeneral, "CheckOpenConverted", "1");
        controls.SetComboItems(ids::IDC_COMBO_BSF, {"2", "3"});
        controls.SetText(ids::IDC_EDIT_INPUT_DJVU, program.folder.str() + "missing.djvu");
        controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, program.folder.str() + "out.djvu");
    }
    std::string LockPath() const { return program.paths.workFolder + kRunLockFileName; }
    void Convert()
    {
        // The settings are read from the store at each call, so what a test writes there before
        // calling takes effect.
        OnConvert(state, ConversionSettings::Read(settings), [this](int r) { results.push_back(r); });
    }

    struct Run {
        const char* name;
        std::function<void(RunEntryTest&)> start;
        bool worker;  // reports its end through a callback, even a refused start (Convert, Insert in DjVu)
    };
    // The lambdas capture no fixture but receive it as an argument. That lets the table be static
    // and each test start the runs on its own instance.
    static std::vector<Run> Runs()
    {
        return {
            {"Convert", [](RunEntryTest& t) { t.Convert(); }, true},
            {"Current", [](RunEntryTest& t) { OnConvertCurrent(t.state); }, false},
            {"View", [](RunEntryTest& t) { ViewPics(t.state); }, false},
            {"Insert in DjVu",
                [](RunEntryTest& t) {
                    // The outcome is stored as an int so that the ends of Convert and Insert in
                    // DjVu land in the same results list.
                    OnInsert(t.state, InsertionOptions {false, 1},
                        [&t](const InsertionEnd& end) { t.results.push_back(static_cast<int>(end.outcome)); });
                },
                true},
        };
    }

    FakeProgramFolder program;
    SettingsStore settings {program.paths.settingsPath};
    MemoryControls controls;
    FakeFileListView rows;
    FakeUserPrompts prompts;
    FakeShell shell;
    ScriptedProgressRunner runner;
    // Built from the members above, so it must stay declared after them. The tests then read the
    // effects of a run from those same fakes.
    MainWindowState state {program.paths, {}, {}, {}, controls, rows, prompts, shell, runner};
    std::vector<int> results;
};

TEST_F(RunEntryTest, ARunWhileAnotherHoldsTheLockShowsTheMessageAndTouchesNothing)
{
    fs::create_directories(program.paths.workFolder);
    FileLock other = FileLock::TryLock(LockPath());
    ASSERT_EQ(other.state(), State::held);
    // Taken once the other lock is held, so the lock file itself belongs to the snapshot and does
    // not count as a change made by a refused run.
    const auto before = Tree(program.folder);
    for (const Run& run : Runs()) {
        SCOPED_TRACE(run.name);
        prompts.messages.clear();
        results.clear();
        run.start(*this);
        EXPECT_EQ(prompts.messages, std::vector<std::string> {BusyMessage(program.paths)});
        // The refusal has to come before the progress dialog opens, not from the worker inside it.
        EXPECT_EQ(runner.runs, 0);
        EXPECT_TRUE(program.EncoderCalls().empty());
        EXPECT_TRUE(program.DjvmCalls().empty());
        EXPECT_TRUE(shell.openedDocuments.empty());
        EXPECT_EQ(Tree(program.folder), before);
        // A run under the progress dialog still reports its end, as failed.
        const int failed = run.name == std::string("Convert") ? kRunFailed : static_cast<int>(InsertionOutcome::failed);
        // A worker run reports exactly one end, and the others leave the list empty. A missing
        // report and a double one both fail.
        EXPECT_EQ(results, run.worker ? std::vector<int> {failed} : std::vector<int> {});
    }
}

TEST_F(RunEntryTest, EveryRunLetsTheLockGoAtItsEnd)
{
    // The runs follow each other in one program folder, so a lock left behind by one would also
    // refuse the next.
    for (const Run& run : Runs()) {
        SCOPED_TRACE(run.name);
        prompts.messages.clear();
        run.start(*this);
        // Other messages are let through, since this test is about the lock and not about whether
        // each run succeeds.
        for (const std::string& message : prompts.messages)
            EXPECT_EQ(message.find("Another Quillory run"), std::string::npos) << message;
        // The probe's own lock is a temporary that ends with this statement, which leaves the file
        // free for the next run.
        EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::held);
    }
}

TEST_F(RunEntryTest, ConvertHoldsTheLockUntilItsOwnViewHasRun)
{
    // Starts as a value the test does not expect, so the check for busy fails if the hook below is
    // never called.
    State duringRun = State::failed;
    runner.beforeOk = [&] { duringRun = FileLock::TryLock(LockPath()).state(); };  // the worker waits for OK
    Convert();

    EXPECT_EQ(duringRun, State::busy);
    EXPECT_EQ(results, std::vector<int> {kRunSucceeded});
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(program.DjvmCalls().size(), 1U);  // the View that follows a successful run is part of it
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {program.paths.picsFolder + "view.djvu"});
    EXPECT_EQ(FileLock::TryLock(LockPath()).state(), State::held);
}

}  // namespace
}  // namespace quillory
