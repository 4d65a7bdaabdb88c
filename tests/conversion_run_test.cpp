/*
 * Runs Convert and Current from start to finish against fakes and checks the encoder calls, the
 * pics left on disk, the dialog and the buttons. A temporary program folder holds a fake encoder
 * and djvm that log their arguments, and a scripted runner plays the dialog, pressing Cancel at a
 * chosen poll or step. Settings are written to a real settings file that OnConvert reads. Later
 * fixtures build on the first and add parallel encoders, alignment, fitting to pages and the
 * conversion of the selected entry. The tests for alignment and masks also need cjb2 and the real
 * djvupagemask.
 */
#include "convert/ConversionRun.h"

#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "convert/CurrentRun.h"
#include "convert/ScanAlignment.h"
#include "convert/SizeReport.h"
#include "convert/ViewPics.h"
#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/FakeProgramFolder.h"
#include "support/IffBytes.h"
#include "support/RunProgram.h"
#include "support/ScriptedProgressRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace quillory {
namespace {

using namespace quillory::ids;
using quillory::MemoryControls;
using testing::FakeFileListView;
using testing::FakeProgramFolder;
using testing::FakeShell;
using testing::FakeUserPrompts;
using testing::ScriptedProgressRunner;
namespace fs = std::filesystem;

// The stored setting is an index into these items, not the factor: index 0 means 2, index 1 means
// 3, index 10 means 12. Index 11 is the first one outside.
const std::vector<std::string> kBsfItems {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};

// Each test gets a fresh folder, settings file and set of fakes. The defaults give pics named by
// the image's stem, no viewer after the run and one encoder, so a test states just what it
// changes.
class ConversionRunTest : public ::testing::Test {
protected:
    ConversionRunTest()
    {
        // The factor is read from the item at the stored index; without items no index would give
        // one.
        controls.SetComboItems(IDC_COMBO_BSF, kBsfItems);
        Set("m_addon2", "3");  // pics named by the image's stem
        Set("CheckOpenConverted", "0");
        Set("Jobs", "1");  // one encoder at a time, unless a test says otherwise
    }

    void Set(const std::string& key, const std::string& value) const
    {
        settings.WriteString(kSectionGeneral, key, value);
    }
    // An entry's own value, stored under its file name as five numbers: BSF on, background on, BSF
    // index, background slider, marker. With marker 0 it replaces the global BSF and background
    // settings; with 1 they stay in force.
    void SetOwnValue(const std::string& name, const std::string& value) const
    {
        settings.WriteString(kSectionCurrent, name, value);
    }
    // Entries whose images lie in the scans folder (the fake encoder does not read them).
    void List(const std::vector<std::string>& names, const std::string& folder = "scans/")
    {
        // Fills the list of files but not the rows of the view. Tests that need page numbers or a
        // selected row add the rows themselves.
        for (const std::string& name : names)
            state.files.Append({name, program.folder.str() + folder + name});
    }
    std::string Pic(const std::string& stem) const { return program.paths.picsFolder + stem + ".djvu"; }
    std::string Image(const std::string& name) const { return program.folder.str() + "scans/" + name; }
    // The encoder's arguments for one run, as FakeProgramFolder records them.
    std::string Call(const std::string& options, const std::string& name, const std::string& stem) const
    {
        // Each argument is followed by "|", and options must end with one too: Call("-bsf|3|",
        // "p1.tif", "p1") gives "-bsf|3|", the image's path, "|", the pic's path, "|". Empty
        // options mean that the encoder got the two paths alone.
        return options + Image(name) + "|" + Pic(stem) + "|";
    }

    // Must stay the first member: settings and state take their paths from it, and members are
    // initialized in the order they are declared.
    FakeProgramFolder program;
    SettingsStore settings {program.paths.settingsPath};
    MemoryControls controls;
    FakeFileListView rows;
    FakeUserPrompts prompts;
    FakeShell shell;
    ScriptedProgressRunner runner;
    // Comes last because it is built from the fakes declared above it.
    MainWindowState state {program.paths, {}, {}, {}, controls, rows, prompts, shell, runner};
};

TEST_F(ConversionRunTest, EmptyListSucceedsWithoutEncodingAndEmptiesThePicsFolder)
{
    // Leftovers of an earlier run, a pic and a joined view; both must go although there is nothing
    // to encode.
    program.folder.Write("tmp/images/old.djvu", "old");
    program.folder.Write("tmp/images/view.djvu", "old view");

    OnConvert(state);

    EXPECT_TRUE(program.EncoderCalls().empty());
    // The run still goes through the dialog, with a total of 0, and ends as a success.
    EXPECT_EQ(runner.setup.total, 0);
    EXPECT_EQ(runner.view.status, "Conversion successfully ended.");
    EXPECT_TRUE(fs::is_directory(program.paths.picsFolder));
    EXPECT_TRUE(fs::is_empty(program.paths.picsFolder));
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_VIEW));
}

TEST_F(ConversionRunTest, EntriesOfTheUsersAmongThePicsNeitherStopTheRunNorGo)
{
    List({"p1.tif"});
    program.folder.Write("tmp/images/kept/file", "not ours");  // a folder of the user's is not removed
    program.folder.Write("tmp/images/.directory", "not ours");
    // The one entry here that the run may remove; the folder and the hidden file beside it have to
    // survive with their contents.
    program.folder.Write("tmp/images/old.djvu", "AT&T");
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_NE(result, kRunFailed);
    // The text after << is evaluated just when the check fails, and then there is a first message
    // to read.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_EQ(program.EncoderCalls().size(), 1U);
    EXPECT_EQ(program.folder.Read("tmp/images/kept/file"), "not ours");
    EXPECT_EQ(program.folder.Read("tmp/images/.directory"), "not ours");
    EXPECT_FALSE(fs::exists(program.folder.path() / "tmp/images/old.djvu"));
}

TEST_F(ConversionRunTest, EncodesEveryEntryInListOrderWithTheGlobalParameters)
{
    // BSF index 1 is the factor 3. The slider's 20 becomes the slices 70+16+4: the steps after 70
    // add up to the slider's position.
    Set("CheckBsf", "1");
    Set("ComboBsf", "1");
    Set("CheckBg", "1");
    Set("SliderBg", "20");
    Set("CheckDpi", "1");
    Set("Dpi", "300");
    // Insert needs an output name, and an upper-case .DJV is good enough for it: the button is
    // enabled at the end.
    controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/books/out.DJV");
    controls.Enable(IDC_STATIC_SIZE, false);
    // Sorted neither by text nor by number, so a run that reordered the list would log other
    // calls.
    List({"p2.tif", "p10.tif", "p1.tif"});

    OnConvert(state);

    const std::string options = "-slice|70+16+4|-dpi|300|-bsf|3|";
    EXPECT_EQ(program.EncoderCalls(),
        (std::vector<std::string> {
            Call(options, "p2.tif", "p2"), Call(options, "p10.tif", "p10"), Call(options, "p1.tif", "p1")}));
    EXPECT_EQ(runner.setup.total, 3);
    EXPECT_EQ(runner.setup.pagesLabel, "Processed pages:");
    EXPECT_EQ(runner.setup.buttonText, "Cancel");
    EXPECT_EQ(runner.view.pages, "Processed pages:  3  of  3");
    EXPECT_EQ(runner.view.status, "Conversion successfully ended.");
    EXPECT_EQ(runner.view.button, "OK");
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
    EXPECT_TRUE(controls.IsEnabled(IDC_STATIC_SIZE));
    // The fake pics are a few bytes long, so the size in KB starts with 0 and a decimal comma.
    EXPECT_EQ(controls.GetText(IDC_STATIC_SIZE).substr(0, 2), "0,");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ConversionRunTest, AllOptionsOffPassNoOption)
{
    List({"p1.tif"});
    OnConvert(state);
    EXPECT_EQ(program.EncoderCalls(), std::vector<std::string> {Call("", "p1.tif", "p1")});
}

TEST_F(ConversionRunTest, FailureOfTheSecondOfFiveEndsTheRunWithViewAndSizeForThePicMade)
{
    List({"p1.tif", "p2.tif", "p3.tif", "p4.tif", "p5.tif"});
    // The encoder logs the call for p2.tif and then fails, with a number that has no explanation
    // of its own in the message.
    program.FailEncoding("p2.tif", 1);
    // The button, the size field and its text are preset to what the run must change, so the
    // checks cannot pass on old values.
    controls.Enable(IDC_BUTTON_VIEW, false);
    controls.Enable(IDC_STATIC_SIZE, false);
    controls.SetText(IDC_STATIC_SIZE, "7,00 KB");
    // Stays 99 if the run ends without calling back, and the comparison below then fails.
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunFailed);
    EXPECT_EQ(program.EncoderCalls().size(), 2u);
    EXPECT_TRUE(fs::exists(Pic("p1")));
    EXPECT_FALSE(fs::exists(Pic("p3")));
    // The failed file counts as processed but not as made: 2 of 5 here, 1 of 5 in the status.
    EXPECT_EQ(runner.view.pages, "Processed pages:  2  of  5");
    EXPECT_EQ(runner.view.status, "Conversion failed.\nPics made: 1 of 5.");
    EXPECT_EQ(prompts.messages, std::vector<std::string> {"Error on the file \"" + Image("p2.tif") + "\": \n\n"});
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
    EXPECT_TRUE(controls.IsEnabled(IDC_STATIC_SIZE));
    // The expected text is worked out from the same list after the run, so it covers p1's pic
    // alone: the other entries have none.
    EXPECT_EQ(controls.GetText(IDC_STATIC_SIZE), SizeReportText(PicPathsOf(state.paths, state.files.entries()), {}));
    EXPECT_NE(controls.GetText(IDC_STATIC_SIZE), "7,00 KB");
}

TEST_F(ConversionRunTest, CancelDuringTheLastFileStopsTheRunThoughEveryPicExists)
{
    Set("CheckOpenConverted", "1");
    List({"p1.tif", "p2.tif", "p3.tif"});
    controls.SetText(IDC_STATIC_SIZE, "");
    // A poll comes before each file, so the press falls while p3 is being encoded. That encoder
    // finishes, and the run finds the press afterwards: three pics, yet stopped.
    runner.pressAfterPoll = 3;
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunStopped);
    EXPECT_EQ(program.EncoderCalls().size(), 3u);
    EXPECT_TRUE(fs::exists(Pic("p3")));
    EXPECT_EQ(runner.view.pages, "Processed pages:  3  of  3");
    EXPECT_EQ(runner.view.status, "Conversion stopped.\nPics made: 3 of 3.");
    EXPECT_EQ(controls.GetText(IDC_STATIC_SIZE), SizeReportText(PicPathsOf(state.paths, state.files.entries()), {}));
    // The option to open the result is on, but a stopped run neither joins the pics nor opens a
    // viewer.
    EXPECT_TRUE(program.DjvmCalls().empty());
    EXPECT_TRUE(shell.openedDocuments.empty());
}

TEST_F(ConversionRunTest, CancelDuringTheFirstFileLeavesTheOthersUnencoded)
{
    List({"p1.tif", "p2.tif", "p3.tif"});
    // p1 is already past its poll and gets finished; the poll before p2 finds the press, so one
    // call is logged.
    runner.pressAfterPoll = 1;
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunStopped);
    EXPECT_EQ(program.EncoderCalls().size(), 1u);
    EXPECT_EQ(runner.view.pages, "Processed pages:  1  of  3");
}

// A partial set of pics can be looked at, but never replaces an output.
TEST_F(ConversionRunTest, StoppedRunIsFollowedByViewOfThePicsMadeAndADisabledInsert)
{
    controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/books/out.djvu");
    // Enabled beforehand, and with an output name set, so that it is the stopped run that takes
    // Insert away.
    controls.Enable(IDC_BUTTON_INSERT_DJVU, true);
    List({"p1.tif", "p2.tif", "p3.tif", "p4.tif"});
    program.folder.Write("tmp/images/p9.djvu", "pic of the last run");  // emptied by the run
    runner.pressAfterPoll = 2;

    OnConvert(state);

    EXPECT_EQ(runner.view.pages, "Processed pages:  2  of  4");
    EXPECT_EQ(runner.view.bar, 2);
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
    EXPECT_EQ(controls.GetText(IDC_STATIC_SIZE), SizeReportText(PicPathsOf(state.paths, state.files.entries()), {}));

    ViewPics(state);

    const std::string view = program.paths.picsFolder + "view.djvu";
    // p3 and p4 have no pics and are left out of the join, and p9 from the last run is gone.
    EXPECT_EQ(program.DjvmCalls(), std::vector<std::string> {"-c|view.djvu|p1.djvu|p2.djvu|"});  // in the pics folder
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {view});
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ConversionRunTest, PressAfterTheLastFileKeepsTheRunSucceeded)
{
    List({"p1.tif", "p2.tif"});
    // The press comes when the last file has been counted, too late to stop anything. In the test
    // of a cancel during the last file it comes while that file is still in work, and the run is
    // stopped.
    runner.pressAfterStep = 2;
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunSucceeded);
    EXPECT_EQ(runner.view.status, "Conversion successfully ended.");
}

TEST_F(ConversionRunTest, OwnValuesApplyOnlyWithMarkerZeroAndTheResolutionStaysGlobal)
{
    // The global values: BSF index 0, so the factor 2, no background slices, and 600 dpi.
    Set("CheckBsf", "1");
    Set("ComboBsf", "0");
    Set("CheckBg", "0");
    Set("CheckDpi", "1");
    Set("Dpi", "600");
    // Marker 0, so it applies: BSF index 5 gives 7, and the slider's 25 gives 70+16+9. "kept.tif"
    // has marker 1 and gets the global BSF 2 instead of its index 9. "off.tif" has marker 0 with
    // both switches off, which removes even the global BSF.
    SetOwnValue("own.tif", "1:1:5:25:0");
    SetOwnValue("kept.tif", "0:1:9:50:1");
    SetOwnValue("off.tif", "0:0:5:25:0");
    List({"own.tif", "kept.tif", "off.tif", "plain.tif"});

    OnConvert(state);

    // All four calls carry -dpi 600, as an own value has no place for a resolution.
    EXPECT_EQ(program.EncoderCalls(),
        (std::vector<std::string> {Call("-slice|70+16+9|-dpi|600|-bsf|7|", "own.tif", "own"),
            Call("-dpi|600|-bsf|2|", "kept.tif", "kept"), Call("-dpi|600|", "off.tif", "off"),
            Call("-dpi|600|-bsf|2|", "plain.tif", "plain")}));
}

TEST_F(ConversionRunTest, EntriesOfOneNameShareTheirOwnValueAndTheirPic)
{
    SetOwnValue("p1.tif", "1:0:10:0:0");
    // Two images of one name in different folders: the own value is found by the name, so both get
    // the factor 12 of index 10, and both pics have the same path.
    state.files.Append({"p1.tif", program.folder.str() + "a/p1.tif"});
    state.files.Append({"p1.tif", program.folder.str() + "b/p1.tif"});

    OnConvert(state);

    EXPECT_EQ(program.EncoderCalls(),
        (std::vector<std::string> {"-bsf|12|" + program.folder.str() + "a/p1.tif|" + Pic("p1") + "|",
            "-bsf|12|" + program.folder.str() + "b/p1.tif|" + Pic("p1") + "|"}));
    // The fake encoder writes the image's path into the pic, which shows that the second entry
    // replaced the first one's pic.
    EXPECT_EQ(program.folder.Read("tmp/images/p1.djvu"), "pic of " + program.folder.str() + "b/p1.tif\n");
}

TEST_F(ConversionRunTest, ComboIndexOutsideTheItemsGivesNoBsf)
{
    Set("CheckBsf", "1");
    // One past the last item; the own value of own.tif uses -1, below the first. Both files are
    // encoded without -bsf and the run goes on.
    Set("ComboBsf", "11");
    SetOwnValue("own.tif", "1:0:-1:0:0");
    List({"global.tif", "own.tif"});

    OnConvert(state);

    EXPECT_EQ(program.EncoderCalls(),
        (std::vector<std::string> {Call("", "global.tif", "global"), Call("", "own.tif", "own")}));
}

TEST_F(ConversionRunTest, ViewFollowsOnlyAfterOkAndJoinsThePicsInListOrder)
{
    Set("CheckOpenConverted", "1");
    List({"p2.tif", "p1.tif"});
    // Both start with values that fail the checks, so a hook that did not run would be noticed.
    bool djvmRanBeforeOk = true;
    std::size_t openedBeforeOk = 99;
    runner.beforeOk = [&] {
        djvmRanBeforeOk = !program.DjvmCalls().empty();
        openedBeforeOk = shell.openedDocuments.size();
    };

    OnConvert(state);

    EXPECT_FALSE(djvmRanBeforeOk);
    EXPECT_EQ(openedBeforeOk, 0u);
    const std::string viewFile = program.paths.picsFolder + "view.djvu";
    // The pics are joined in the order of the list, p2 before p1, not in the order of their names.
    EXPECT_EQ(program.DjvmCalls(), std::vector<std::string> {"-c|view.djvu|p2.djvu|p1.djvu|"});  // in the pics folder
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {viewFile});
}

TEST_F(ConversionRunTest, ViewAfterTheRunUsesTheListAsItWasWhenTheRunStarted)
{
    Set("CheckOpenConverted", "1");
    List({"p1.tif"});
    // Added while the dialog waits for OK, when the run is over but the view is still to come. The
    // new entry has no pic.
    runner.beforeOk = [&] { state.files.Append({"late.tif", Image("late.tif")}); };

    OnConvert(state);

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(program.DjvmCalls().size(), 1u);
}

// Convert with J encoders at once: what holds for every J.
class ConversionJobsTest : public ConversionRunTest, public ::testing::WithParamInterface<int> {
protected:
    // Runs after the base constructor and so replaces its "1" with the number under test.
    ConversionJobsTest() { Set("Jobs", std::to_string(GetParam())); }

    // Entries p1.tif ... pN.tif, in list order.
    void ListNumbered(int count)
    {
        for (int i = 1; i <= count; ++i)
            List({"p" + std::to_string(i) + ".tif"});
    }
    // The encoder calls in the order of their names: parallel calls may reach the log in any order.
    std::vector<std::string> SortedCalls() const
    {
        std::vector<std::string> calls = program.EncoderCalls();
        std::sort(calls.begin(), calls.end());
        return calls;
    }
    // Every file of the pics folder and its bytes.
    std::map<std::string, std::string> PicsFolder() const
    {
        // Looks at the folder itself, not into subfolders; comparing the maps compares names and
        // contents at once.
        std::map<std::string, std::string> files;
        for (const auto& file : fs::directory_iterator(program.paths.picsFolder))
            files[file.path().filename().string()]
                = program.folder.Read("tmp/images/" + file.path().filename().string());
        return files;
    }
    // How many of the first entries p1 ... were encoded; the others must not have been.
    std::size_t EncodedPrefix(int count) const
    {
        // Counts how many entries from p1 on were called without a gap, then compares that with
        // the number of calls. For p1, p2 and p4 the count is 2 but there are 3 calls, so the
        // result is 0 and the test fails. It looks for calls without options, so the tests that
        // use it set none.
        const std::vector<std::string> calls = program.EncoderCalls();
        std::size_t prefix = 0;
        auto called = [&](int i) {
            const std::string call = Call("", "p" + std::to_string(i) + ".tif", "p" + std::to_string(i));
            return std::find(calls.begin(), calls.end(), call) != calls.end();
        };
        while (prefix < std::size_t(count) && called(int(prefix) + 1))
            ++prefix;
        return prefix == calls.size() ? prefix : 0;  // 0: the calls are not the first entries of the list
    }
    std::string Pages(std::size_t done, int total) const
    {
        return "Processed pages:  " + std::to_string(done) + "  of  " + std::to_string(total);
    }
};

TEST_P(ConversionJobsTest, MakesTheSameCallsAndPicsAsOneEncoderAtATime)
{
    // BSF index 2 gives 4, p3 has an own value that applies and p7 one that does not. The options
    // thus differ between entries, and a mix-up among parallel encoders would change the calls.
    Set("CheckBsf", "1");
    Set("ComboBsf", "2");
    Set("CheckDpi", "1");
    Set("Dpi", "400");
    SetOwnValue("p3.tif", "1:1:0:30:0");
    SetOwnValue("p7.tif", "0:1:9:50:1");
    ListNumbered(16);
    // The first run, with one encoder, gives the calls and pics that the run under test has to
    // match.
    Set("Jobs", "1");
    OnConvert(state);
    const std::vector<std::string> oneAtATimeCalls = SortedCalls();
    const std::map<std::string, std::string> oneAtATimePics = PicsFolder();
    // The fake encoder adds to this log, so without the removal the second comparison would see
    // the calls of both runs.
    fs::remove(program.folder.path() / "fi_c44.log");

    Set("Jobs", std::to_string(GetParam()));
    int result = 99;
    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunSucceeded);
    EXPECT_EQ(SortedCalls(), oneAtATimeCalls);
    EXPECT_EQ(PicsFolder(), oneAtATimePics);
    // 16 pics and pages.txt.
    EXPECT_EQ(oneAtATimePics.size(), 17u);  // and the manifest of their pages
    EXPECT_TRUE(oneAtATimePics.contains("pages.txt"));
    EXPECT_EQ(runner.view.pages, Pages(16, 16));
    EXPECT_EQ(runner.view.status, "Conversion successfully ended.");
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_P(ConversionJobsTest, AFailureInTheMiddleStartsNoFurtherEntryAndIsToldOnce)
{
    const int jobs = GetParam();
    ListNumbered(12);
    program.FailEncoding("p5.tif", 1);
    controls.Enable(IDC_BUTTON_VIEW, false);
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunFailed);
    EXPECT_EQ(prompts.messages, std::vector<std::string> {"Error on the file \"" + Image("p5.tif") + "\": \n\n"});
    // The entries before the failing one and at most J - 1 after it, each finished and counted.
    const std::size_t encoded = EncodedPrefix(12);
    // p5 itself was called, so there are at least five. When it fails, up to J - 1 later entries
    // may already be in work and are allowed to finish: with one encoder exactly 5 calls, with two
    // at most 6, with eight at most 12.
    EXPECT_GE(encoded, 5u);
    EXPECT_LE(encoded, std::size_t(4 + jobs));
    EXPECT_EQ(runner.view.pages, Pages(encoded, 12));
    // Each entry that was started has its pic except p5, even those that finished after the
    // failure.
    for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_EQ(fs::exists(Pic("p" + std::to_string(i))), i <= encoded && i != 5) << i;
    EXPECT_EQ(runner.view.status, "Conversion failed.\nPics made: " + std::to_string(encoded - 1) + " of 12.");
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));  // the pics made
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

TEST_P(ConversionJobsTest, CancelStartsNoFurtherEntryAndFinishesTheEntriesInWork)
{
    ListNumbered(12);
    runner.pressAfterPoll = 5;  // a poll comes before each start: the fifth entry is the last to start
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunStopped);
    // Five polls let five entries start and the sixth finds the press, whatever the number of
    // encoders.
    EXPECT_EQ(EncodedPrefix(12), 5u);
    EXPECT_EQ(runner.view.pages, Pages(5, 12));
    // A pic that was not made reads as an empty text.
    for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_EQ(program.folder.Read("tmp/images/p" + std::to_string(i) + ".djvu"),
            i <= 5 ? "pic of " + Image("p" + std::to_string(i) + ".tif") + "\n" : "")
            << i;
    EXPECT_EQ(runner.view.status, "Conversion stopped.\nPics made: 5 of 12.");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_P(ConversionJobsTest, EntriesOfOnePicAreEncodedInListOrderAndTheLastOneStays)
{
    const std::string folder = program.folder.str();
    // Entries 1, 3 and 5 share the pic p1.djvu. With two or more encoders they could overlap, and
    // the last one to finish would win instead of the last one in the list.
    for (const char* path : {"a/p1.tif", "scans/p2.tif", "b/p1.tif", "scans/p3.tif", "c/p1.tif", "scans/p4.tif"})
        state.files.Append({fs::path(path).filename().string(), folder + path});

    OnConvert(state);

    std::vector<std::string> sharedPicCalls;
    // Picks out the calls by the pic's path at their end. Their order in the log counts here, so
    // the calls are not sorted.
    for (const std::string& call : program.EncoderCalls())
        if (call.ends_with("|" + Pic("p1") + "|"))
            sharedPicCalls.push_back(call);
    EXPECT_EQ(sharedPicCalls,
        (std::vector<std::string> {folder + "a/p1.tif|" + Pic("p1") + "|", folder + "b/p1.tif|" + Pic("p1") + "|",
            folder + "c/p1.tif|" + Pic("p1") + "|"}));
    EXPECT_EQ(program.folder.Read("tmp/images/p1.djvu"), "pic of " + folder + "c/p1.tif\n");
    EXPECT_EQ(program.EncoderCalls().size(), 6u);
    EXPECT_EQ(runner.view.pages, Pages(6, 6));
}

// One encoder, two, and eight, which is more than the six entries of the shared-pic test. The
// suffix must consist of letters, digits or underscores, hence "J8".
INSTANTIATE_TEST_SUITE_P(Jobs, ConversionJobsTest, ::testing::Values(1, 2, 8),
    [](const auto& test) { return "J" + std::to_string(test.param); });

// Alignment: a book of one page of text (cjb2's mask of a PBM half black), the real djvupagemask and scans of half
// the page's size, all numbered for that page; the fake encoder refuses the scans named to it.
class AlignRunTest : public ConversionRunTest {
protected:
    AlignRunTest()
    {
        // A row of 16 pixels takes 2 bytes and a set bit is black, so the 20 bytes of FF fill the
        // upper 10 of the 20 rows and the zeros leave the rest white.
        const std::string page
            = program.folder.Write("page.pbm", "P4\n16 20\n" + std::string(20, '\xff') + std::string(20, '\0'));
        book = program.folder.str() + "book.djvu";
        EXPECT_EQ(testing::RunProgram({"/usr/bin/cjb2", page, book}).exitCode, 0);
        // The program is looked for in the program folder, which is a temporary one here, so the
        // real one is linked into it.
        fs::create_symlink(QUILLORY_PROGRAM_FOLDER "djvupagemask", program.folder.path() / "djvupagemask");
        controls.SetText(IDC_EDIT_INPUT_DJVU, book);
        Set("CheckAlignScans", "1");
        Set("CheckMaskWithPages", "0");
        // Each scan has 8 x 10 pixels against the page's 16 x 20, and each row gives page 1.
        for (const char* name : {"p1.ppm", "p2.ppm", "p3.ppm", "p4.ppm"}) {
            program.folder.Write(std::string("scans/") + name, "P6\n8 10\n255\n" + std::string(8 * 10 * 3, char(90)));
            List({name});
            // The number is taken before the row is added: an empty view gives "1.  p1.ppm".
            rows.AddRow(std::to_string(rows.GetRowCount() + 1) + ".  " + name, "1");
        }
        // The confidence reported with the refusal; both values lie below the 6.0 that a match
        // needs.
        program.RefuseAlignment("p2.ppm", "1.4");
        program.RefuseAlignment("p4.ppm", "2.2");
    }
    std::string Aligned(const std::string& name) const
    {
        // The mask file is numbered by entry, not by page: p2.ppm gets align/2.pbm although its
        // page is 1. The ratio is the scan's width over the page's, 8 / 16 = 0.5.
        return Call("-bsf|2|-align|" + program.paths.workFolder + "align/" + name + ".pbm|-ratio|0.500000|",
            "p" + name + ".ppm", "p" + name);
    }

    std::string book;
};

// The scans that do not match are asked about once, after every other scan is encoded, in one list with their
// pages and confidences. Leaving them out makes no pics for them and stops the run; encoding them unaligned makes
// their pics without the alignment in the same run, and the manifest holds only the aligned ones.
TEST_F(AlignRunTest, TheScansThatDoNotMatchAreAskedAboutOnceAtTheEnd)
{
    const std::string question = "These scans do not match their pages (a match needs a confidence of 6.0 or more):\n"
                                 "\"p2.ppm\": page 1, confidence 1.4\n\"p4.ppm\": page 1, confidence 2.2\n\n"
                                 "Each may be a scan of another page (check its page number), or a scan too unlike its "
                                 "page to match.";
    for (const bool encode : {false, true}) {
        SCOPED_TRACE(encode ? "encode unaligned" : "leave them out");
        // Both passes use the same folder and prompts, so the log, the questions asked and the
        // queued answer are set afresh for each.
        fs::remove(program.folder.path() / "fi_c44.log");
        prompts.continueStopQuestions.clear();
        // True stands for the first caption, to encode the scans unaligned.
        prompts.answers = {encode};
        int result = 99;

        OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

        ASSERT_EQ(prompts.continueStopQuestions.size(), 1u);
        const ContinueStopQuestion& asked = prompts.continueStopQuestions[0];
        EXPECT_EQ(asked.text, question);
        EXPECT_EQ(asked.continueCaption, "Encode these scans unaligned");
        EXPECT_EQ(asked.stopCaption, "Leave them out");
        // The refused scans are in the log as well, since the encoder is what finds that they do
        // not match. The second calls for p2 and p4 follow after all four have been tried.
        std::vector<std::string> calls {Aligned("1"), Aligned("2"), Aligned("3"), Aligned("4")};
        if (encode)
            calls.insert(calls.end(), {Call("", "p2.ppm", "p2"), Call("", "p4.ppm", "p4")});
        EXPECT_EQ(program.EncoderCalls(), calls);
        // Leaving scans out counts as a stopped run, not as a failed one, with 2 of 4 pics made.
        EXPECT_EQ(result, encode ? kRunSucceeded : kRunStopped);
        EXPECT_EQ(
            runner.view.status, encode ? "Conversion successfully ended." : "Conversion stopped.\nPics made: 2 of 4.");
        EXPECT_TRUE(runner.view.warnings.empty()) << runner.view.warnings.size();
        for (const char* stem : {"p1", "p3"})
            EXPECT_TRUE(fs::is_regular_file(Pic(stem))) << stem;
        for (const char* stem : {"p2", "p4"})
            EXPECT_EQ(fs::is_regular_file(Pic(stem)), encode) << stem;
        const AlignmentManifest manifest = ReadAlignmentManifest(program.paths.picsFolder);
        EXPECT_EQ(manifest.size(), 2u);
        EXPECT_TRUE(manifest.contains("p1.djvu") && manifest.contains("p3.djvu"));
        EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    }
}

// A run that fails asks nothing: the scan that did not match before the failure is listed after its message, and
// none is encoded unaligned.
TEST_F(AlignRunTest, AFailedRunListsTheScansThatDidNotMatchWithoutAsking)
{
    // p3 fails as an encoding, not for its alignment, after p2 has been refused and before p4 is
    // reached. The list after the failure therefore names p2 alone.
    program.FailEncoding("p3.ppm", 1);
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunFailed);
    EXPECT_TRUE(prompts.continueStopQuestions.empty());
    EXPECT_EQ(program.EncoderCalls(), (std::vector<std::string> {Aligned("1"), Aligned("2"), Aligned("3")}));
    ASSERT_EQ(prompts.messages.size(), 2u);
    // Compared by its beginning; the list of scans must come second, after the error that ended
    // the run.
    EXPECT_EQ(prompts.messages[0].find("Error on the file \"" + Image("p3.ppm")), 0u) << prompts.messages[0];
    EXPECT_EQ(prompts.messages[1],
        "These scans do not match their pages (a match needs a confidence of 6.0 or more):\n\"p2.ppm\": page 1, "
        "confidence 1.4\n\nEach may be a scan of another page (check its page number), or a scan too unlike its page "
        "to match.");
    EXPECT_FALSE(fs::exists(Pic("p2")));
}

// Scans named to be converted unaligned are not aligned, and a run whose other scans all match asks nothing.
TEST_F(AlignRunTest, ScansNamedUnalignedAreEncodedAsTheyAre)
{
    ConversionSettings conversion = ConversionSettings::Read(settings);
    // Scans are named by their full path, not by the file name that the list shows.
    conversion.unalignedScans = {Image("p2.ppm"), Image("p4.ppm")};
    int result = 99;

    OnConvert(state, conversion, [&](int r) { result = r; });

    EXPECT_EQ(result, kRunSucceeded);
    EXPECT_TRUE(prompts.continueStopQuestions.empty());
    // The unaligned scans keep their places in the list order. They are called once each, not
    // tried with -align first as in the test with the question.
    EXPECT_EQ(program.EncoderCalls(),
        (std::vector<std::string> {Aligned("1"), Call("", "p2.ppm", "p2"), Aligned("3"), Call("", "p4.ppm", "p4")}));
    EXPECT_EQ(ReadAlignmentManifest(program.paths.picsFolder).size(), 2u);
}

// Fit to page: a target of three pages, the second without a size, and images whose headers tell their size.
class FitToPageTest : public ConversionRunTest {
protected:
    FitToPageTest()
    {
        using namespace quillory::testing;
        // By number: page 1 is 2550 x 3300, page 2 has no chunk that gives its size, pages 3 and 4
        // are 1275 x 1650. A scan numbered 5 or -1 has no page.
        target = program.folder.Write("book.djvu",
            Bundle({Page(2550, 3300), Form("DJVU", {Chunk("BG44", "b")}), Page(1275, 1650), Page(1275, 1650)}));
        controls.SetText(IDC_EDIT_INPUT_DJVU, target);
        Set("CheckFitToPage", "1");
    }
    // An image of the scans folder (a PPM header is all FreeImage reads for the size) with its row.
    void Add(const std::string& name, int width, int height, const std::string& page)
    {
        // The pixels are written out in full, three bytes each, so the file is a valid image of
        // the size given.
        program.folder.Write("scans/" + name,
            "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n"
                + std::string(std::size_t(width) * std::size_t(height) * 3, char(90)));
        List({name});
        rows.AddRow(std::to_string(rows.GetRowCount() + 1) + ".  " + name, page);
    }

    std::string target;
};

TEST_F(FitToPageTest, EveryEntryWhosePageExistsIsResampledToThePageReduced)
{
    Set("CheckBsf", "1");
    Set("ComboBsf", "1");  // BSF 3
    Set("CheckDpi", "1");
    Set("Dpi", "300");
    // Its BSF switch is off, so the factor comes from the sizes: 1300 pixels against the page's
    // 1275 is nearest to 1, and the page's full size is used.
    SetOwnValue("own.ppm", "0:0:0:0:0");  // no BSF of its own: the nearest factor
    // The global factor 3 makes 850 x 1100 of page 1. The reduced page's 100 dpi times 2576 / 850
    // gives the 303 passed as -dpi. No -bsf is passed, as -size already does the reducing.
    Add("large.ppm", 2576, 3333, "1");
    Add("own.ppm", 1300, 1683, "3");
    // Page 2 exists but has no size to fit to, so the scan is encoded with the plain options, and
    // without a warning.
    Add("sizeless.ppm", 100, 100, "2");
    Add("beyond.ppm", 100, 100, "5");
    Add("unnumbered.ppm", 100, 100, "-1");

    OnConvert(state);

    // A fitted pic's dpi is the page's (300) divided by the factor, whatever the Dpi setting: fi_c44 scales the
    // scan's -dpi by the width, 303 x 850 / 2576 and 306 x 1275 / 1300 rounding to 100 and 300.
    EXPECT_EQ(program.EncoderCalls(),
        (std::vector<std::string> {Call("-dpi|303|-size|850x1100|", "large.ppm", "large"),
            Call("-dpi|306|-size|1275x1650|", "own.ppm", "own"), Call("-dpi|300|-bsf|3|", "sizeless.ppm", "sizeless"),
            Call("-dpi|300|-bsf|3|", "beyond.ppm", "beyond"),
            Call("-dpi|300|-bsf|3|", "unnumbered.ppm", "unnumbered")}));
    // The scans whose page the book lacks are listed in the dialog, each with its page; no box comes up.
    EXPECT_EQ(runner.view.status, "Conversion successfully ended.\nWarnings: 2 (listed below).");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(runner.view.warnings,
        (std::vector<std::string> {"beyond.ppm, page 5: The page number 5 of \"" + Image("beyond.ppm")
                + "\" is not among the document's 4 pages: its pic is encoded as it is, not fitted to a page.",
            "unnumbered.ppm, page -1: The page number -1 of \"" + Image("unnumbered.ppm")
                + "\" is not among the document's 4 pages: its pic is encoded as it is, not fitted to a page."}));
}

// A handful of scans beyond the book's last page may be a typo; more, and the status asks about the book while
// the run goes on (Cancel stops it).
TEST_F(FitToPageTest, MoreThanAHandfulOfScansBeyondTheBookAskWhetherItIsTheRightOne)
{
    for (const int beyond : {5, 6}) {
        SCOPED_TRACE(beyond);
        // The window state serves both passes, so the list, the rows and the recorded dialog calls
        // are emptied first; otherwise the second pass would count the scans of the first.
        state.files.Clear();
        rows.ClearRows();
        runner.view.calls.clear();
        Add("p1.ppm", 1275, 1650, "3");
        // Pages 10 and up, all past the book's 4; p1.ppm is the one scan with a page.
        for (int i = 0; i < beyond; ++i)
            Add("p" + std::to_string(10 + i) + ".ppm", 1275, 1650, std::to_string(10 + i));

        OnConvert(state);

        std::vector<std::string> asked;
        // The warnings do not contain the word "beyond", so what is collected is the question in
        // the status. It must come once, with the sixth scan.
        for (const std::string& call : runner.view.calls)
            if (call.find("beyond") != std::string::npos)
                asked.push_back(call);
        if (beyond == 5)
            EXPECT_TRUE(asked.empty()) << asked.front();
        else
            EXPECT_EQ(asked,
                std::vector<std::string> {"status More than 5 scans lie beyond the book's last page (4): "
                                          "is the book in Source the right one? Cancel stops the run."});
        EXPECT_EQ(runner.view.status,
            "Conversion successfully ended.\nWarnings: " + std::to_string(beyond) + " (listed below).");
    }
}

TEST_F(FitToPageTest, AnImageOfAnotherShapeFailsTheRunWithoutBeingEncoded)
{
    Add("p1.ppm", 2576, 3333, "1");
    // Width over height is 1.0 against the page's 0.77. p1.ppm differs from its page by far less
    // than 2 % and is fitted.
    Add("square.ppm", 1300, 1300, "3");
    Add("p4.ppm", 1275, 1650, "4");
    int result = 99;

    OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

    EXPECT_EQ(result, kRunFailed);
    // With no BSF set the nearest factor is 1, so p1 gets the page's full size, and 300 x 2576 /
    // 2550 gives 303. square.ppm is refused before the encoder is called, and p4.ppm is not
    // started.
    EXPECT_EQ(program.EncoderCalls(), std::vector<std::string> {Call("-dpi|303|-size|2550x3300|", "p1.ppm", "p1")});
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"The shape of the illustration \"" + Image("square.ppm")
            + "\" (1300 x 1300) differs from the shape of its page 3 (1275 x 1650)\nby more than 2 %: it is not "
              "stretched to fit the page."});
    // The refused image counts as processed, as a failed encoding does: 2 of 3, with one pic made.
    EXPECT_EQ(runner.view.pages, "Processed pages:  2  of  3");
    EXPECT_EQ(runner.view.status, "Conversion failed.\nPics made: 1 of 3.");
    EXPECT_FALSE(fs::exists(Pic("square")));
}

TEST_F(FitToPageTest, OptionOffOrNoTargetChangesNothing)
{
    Add("large.ppm", 2576, 3333, "1");
    // Off, not set at all, and on without a book: in each case the scan goes to the encoder as it
    // is.
    const struct {
        std::string option;
        std::string target;
    } cases[] = {{"0", target}, {"", target}, {"1", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("option '" + c.option + "' target '" + c.target + "'");
        Set("CheckFitToPage", c.option);
        controls.SetText(IDC_EDIT_INPUT_DJVU, c.target);
        // Emptied before each pass, so the log holds the one call of that pass.
        program.folder.Write("fi_c44.log", "");

        OnConvert(state);

        EXPECT_EQ(program.EncoderCalls(), std::vector<std::string> {Call("", "large.ppm", "large")});
    }
}

TEST_F(FitToPageTest, ATargetThatCannotBeReadFailsBeforeThePicsFolderIsEmptied)
{
    Add("large.ppm", 2576, 3333, "1");
    program.folder.Write("tmp/images/old.djvu", "pic of the last run");
    // The beginning of a DjVu file cut short, and bytes that are no DjVu file at all.
    for (const std::string bytes : {"AT&TFORM", "not a DjVu file"}) {
        program.folder.Write("book.djvu", bytes);
        prompts.messages.clear();
        int result = 99;

        OnConvert(state, ConversionSettings::Read(settings), [&](int r) { result = r; });

        EXPECT_EQ(result, kRunFailed) << bytes;
        ASSERT_EQ(prompts.messages.size(), 1u) << bytes;
        EXPECT_NE(prompts.messages[0].find(target), std::string::npos) << prompts.messages[0];
        EXPECT_TRUE(program.EncoderCalls().empty()) << bytes;
        // The book is read before the dialog opens, so a failure starts no run and the pics of the
        // last one stay.
        EXPECT_EQ(runner.runs, 0) << bytes;
        EXPECT_EQ(program.folder.Read("tmp/images/old.djvu"), "pic of the last run");
    }
}

TEST_F(FitToPageTest, CurrentFitsItsEntryOrRefusesItAndStillUpdatesTheButtons)
{
    Add("p1.ppm", 2576, 3333, "1");
    Add("square.ppm", 1300, 1300, "3");
    // Current takes BSF from the shown controls. The factor 2 makes 1275 x 1650 of page 1, and the
    // page's 300 dpi halved to 150, times 2576 / 1275, gives 303.
    controls.SetCheck(IDC_CHECK_BSF, true);
    controls.SetComboSelection(IDC_COMBO_BSF, 0);  // BSF 2
    rows.SelectRow(0);

    OnConvertCurrent(state);

    EXPECT_EQ(program.EncoderCalls(), std::vector<std::string> {Call("-dpi|303|-size|1275x1650|", "p1.ppm", "p1")});
    // The page cannot be made from this book (DjVuLibre does not read its directory): that is said, and the pic
    // is shown instead.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].find("cannot be read by DjVuLibre"), std::string::npos) << prompts.messages[0];
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {Pic("p1")});
    prompts.messages.clear();

    rows.SelectRow(1);
    controls.Enable(IDC_BUTTON_VIEW, true);
    OnConvertCurrent(state);

    // The counts are still those of the first entry: the refusal comes before the encoder is
    // called and opens nothing.
    EXPECT_EQ(program.EncoderCalls().size(), 1u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].substr(0, 30), "The shape of the illustration ");
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {Pic("p1")});
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));  // p1's pic
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));  // square.ppm has none
}

class ConvertCurrentTest : public ConversionRunTest {
protected:
    // The second row is selected, so code that took the first entry by mistake would name p1 in
    // the calls. Rows are counted from 0.
    ConvertCurrentTest()
    {
        List({"p1.tif", "p2.tif"});
        rows.AddRow("1.  p1.tif", "1");
        rows.AddRow("2.  p2.tif", "2");
        rows.SelectRow(1);
    }
};

TEST_F(ConvertCurrentTest, UsesTheShownControlsAndOpensThePic)
{
    // The settings say no BSF and the controls say index 10, so -bsf 12 in the call shows which of
    // them was used. The 150 dpi do come from the settings.
    Set("CheckBsf", "0");
    Set("ComboBsf", "0");
    Set("CheckDpi", "1");
    Set("Dpi", "150");
    SetOwnValue("p2.tif", "0:0:0:0:0");  // not read: the controls show what applies
    controls.SetCheck(IDC_CHECK_BSF, true);
    controls.SetComboSelection(IDC_COMBO_BSF, 10);
    controls.SetCheck(IDC_CHECK_BG, true);
    // The slider's 50 becomes 70+18+16+16; the steps after 70 add up to 50 again.
    controls.SetSliderPosition(IDC_SLIDER_BG, 50);
    program.folder.Write("tmp/images/p1.djvu", "earlier pic");

    OnConvertCurrent(state);

    EXPECT_EQ(program.EncoderCalls(),
        std::vector<std::string> {Call("-slice|70+18+16+16|-dpi|150|-bsf|12|", "p2.tif", "p2")});
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {Pic("p2")});
    EXPECT_TRUE(fs::exists(Pic("p1")));  // the pics folder is not emptied
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_TRUE(controls.IsEnabled(IDC_STATIC_SIZE));
    EXPECT_NE(controls.GetText(IDC_STATIC_SIZE), "");
    EXPECT_EQ(runner.runs, 1);  // under the progress dialog
}

TEST_F(ConvertCurrentTest, WithoutAViewerTellsSo)
{
    // The shell reports that no program opened the document. The pic is made all the same, and the
    // message says so.
    shell.documentResult = false;
    OnConvertCurrent(state);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].substr(0, 33), "Processing successfully finished.");
}

TEST_F(ConvertCurrentTest, FailureOpensNothingAndStillUpdatesTheButtons)
{
    // Unlike the 1 of other tests, this number has an explanation, which the message must contain.
    program.FailEncoding("p2.tif", -3);
    controls.Enable(IDC_BUTTON_VIEW, true);

    OnConvertCurrent(state);

    EXPECT_TRUE(shell.openedDocuments.empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(
        prompts.messages[0].find("Only 24-bit color or 8-bit greyscale images are supported."), std::string::npos);
    // Was enabled before; no entry of the list has a pic now, so there is nothing to view.
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_VIEW));
}

// With the masks on, Current without a book is what it was; a Source that names no book it can read gives the
// note of the plain pic, and the pic is shown.
TEST_F(ConvertCurrentTest, WithTheMasksOnAndNoBookShowsThePic)
{
    Set("CheckMaskWithPages", "1");
    const std::string missing = program.folder.str() + "missing.djvu";
    // An empty Source is silent, as no book was asked for. A name that is no DjVu file and a book
    // that does not exist each give one note.
    const struct {
        std::string source;
        std::string note;  // the start of the one message; empty: none
    } cases[] = {
        {"", ""},
        {"/books/flora.pdf",
            "The pics are encoded without the pages' masks: \"/books/flora.pdf\" is not a DjVu document."},
        {missing, "The pics are encoded without the pages' masks: the book \"" + missing + "\" cannot be read ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        controls.SetText(IDC_EDIT_INPUT_DJVU, c.source);
        prompts.messages.clear();
        shell.openedDocuments.clear();

        OnConvertCurrent(state);

        EXPECT_EQ(shell.openedDocuments, std::vector<std::string> {Pic("p2")});
        ASSERT_EQ(prompts.messages.size(), c.note.empty() ? 0u : 1u);
        if (!c.note.empty()) {
            // Just the beginning is compared, because the reason in the brackets after "cannot be
            // read" is not part of the expected text.
            EXPECT_EQ(prompts.messages[0].substr(0, c.note.size()), c.note);
        }
    }
    EXPECT_FALSE(fs::exists(program.paths.picsFolder + "masks.txt"));
}

// With the masks on and a book whose page 1 has a mask and page 2 none (made with cjb2, c44 and djvm, drawn by the
// real djvupagemask), Current gives the encoder the mask of page 1's pic, and none to page 2's, with the note why.
TEST_F(ConversionRunTest, CurrentPassesAMaskOnlyForAPageThatHasOne)
{
    using testing::ProgramRun;
    using testing::RunProgram;
    const std::string work = program.folder.str();
    // Names the failed program and its error output, so a tool that is not installed is told apart
    // from a wrong result further down.
    const auto run = [](const std::vector<std::string>& command) {
        const ProgramRun made = RunProgram(command);
        EXPECT_EQ(made.exitCode, 0) << command[0] << ": " << made.err;
    };
    // cjb2 makes a black-and-white page of this picture, and its shapes are the page's mask. The
    // page that c44 makes from the gradient below is all background and has none.
    run({"/usr/bin/convert", "-size", "120x160", "xc:white", "-fill", "black", "-draw", "rectangle 10,10 90,40",
        "-monochrome", work + "text.pbm"});
    run({"/usr/bin/cjb2", work + "text.pbm", work + "text.djvu"});
    run({"/usr/bin/convert", "-size", "120x160", "gradient:#3060a0-#a0c060", "-depth", "8", work + "photo.ppm"});
    run({"/usr/bin/c44", work + "photo.ppm", work + "photo.djvu"});
    // The order of the files gives the page numbers: the text is page 1, the photo page 2.
    run({"/usr/bin/djvm", "-c", work + "book.djvu", work + "text.djvu", work + "photo.djvu"});
    fs::create_symlink(QUILLORY_PROGRAM_FOLDER "djvupagemask", work + "djvupagemask");
    for (const char* name : {"p1.ppm", "p2.ppm"})  // the pages reduced by 2
        program.folder.Write("scans/" + std::string(name), "P6\n60 80\n255\n" + std::string(60 * 80 * 3, char(90)));
    List({"p1.ppm", "p2.ppm"});
    rows.AddRow("1.  p1.ppm", "1");
    rows.AddRow("2.  p2.ppm", "2");
    Set("CheckMaskWithPages", "1");
    controls.SetText(IDC_EDIT_INPUT_DJVU, work + "book.djvu");

    for (int row : {0, 1}) {
        rows.SelectRow(row);
        OnConvertCurrent(state);
    }

    const std::vector<std::string> calls = program.EncoderCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The mask file is named by the page number. The ungraded grey scans are encoded either way;
    // the mask option is what differs.
    EXPECT_EQ(calls[0], Call("-mask|" + program.paths.workFolder + "masks/1.pbm|", "p1.ppm", "p1"));
    EXPECT_EQ(calls[1], Call("", "p2.ppm", "p2"));
    // Looked for among all messages, as other notes may have come up while the two entries were
    // converted.
    EXPECT_TRUE(std::find(prompts.messages.begin(), prompts.messages.end(),
                    "\"p2.ppm\" is encoded without a mask: page 2 of the book has none.")
        != prompts.messages.end())
        << ::testing::PrintToString(prompts.messages);
}

// Current runs under the progress dialog as one unit with Convert's statuses, and the dialog closes with the
// result: its message (or the viewer) has told the user, who has no OK to press.
TEST_F(ConvertCurrentTest, RunsUnderTheProgressDialogWhichClosesWithTheResult)
{
    program.FailEncoding("p1.tif", 1);
    const struct {
        int row;
        std::string status;
        std::size_t messages;
        bool opened;
    } cases[] = {{1, "Conversion successfully ended.", 0, true}, {0, "Conversion failed.", 1, false}};
    // Row 1 is p2 and succeeds; row 0 is p1, for which the encoder fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        rows.SelectRow(c.row);
        prompts.messages.clear();
        shell.openedDocuments.clear();
        runner.view.calls.clear();
        std::vector<std::string> callsBeforeOk;
        // Copies the dialog's calls before OK is pressed, so a "close" found in the copy came from
        // the result and not from the button.
        runner.beforeOk = [&] { callsBeforeOk = runner.view.calls; };

        OnConvertCurrent(state);

        EXPECT_EQ(runner.setup.total, 1);
        EXPECT_EQ(runner.setup.caption, "Progress");
        EXPECT_EQ(runner.setup.buttonText, "Cancel");
        // A failed entry counts as processed here too, so both cases end with 1 of 1.
        EXPECT_EQ(runner.view.pages, "Processed pages:  1  of  1");
        EXPECT_EQ(runner.view.status, c.status);
        EXPECT_EQ(std::count(callsBeforeOk.begin(), callsBeforeOk.end(), "close"), 1) << "closed by the result";
        EXPECT_EQ(prompts.messages.size(), c.messages);
        EXPECT_EQ(shell.openedDocuments.size(), c.opened ? 1u : 0u);
    }
}

// The files under a folder with their bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // Subfolders are included, and the keys are paths relative to the folder. An empty file gives
    // an empty text, so it still has its entry in the map.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()]
                = (std::stringstream() << std::ifstream(entry.path()).rdbuf()).str();
    return files;
}

// Cancel while the encoder works ends it at once: the run is stopped without a message, nothing is opened, and
// the pics folder is as it was, the earlier pic of the entry included.
TEST_F(ConvertCurrentTest, CancelEndsTheEncoderAtOnceAndLeavesThePicsAsTheyWere)
{
    using namespace std::chrono_literals;
    program.folder.Write("tmp/images/p2.djvu", "earlier pic");
    program.HoldEncoding("p2.tif");
    // Taken before the run, with the earlier pic in it, to be compared with the folder after the
    // cancel.
    const std::map<std::string, std::string> before = FilesUnder(program.paths.picsFolder);
    // OnConvertCurrent does not return until the run is over, so the button has to be pressed from
    // a second thread.
    std::thread user([&] {
        // Waits until the encoder is really at work. The time limit lets the thread go on to the
        // press even if the encoder does not start, so the loop itself cannot run forever.
        for (auto waited = 0ms; !program.EncoderHolds() && waited < testing::kLongestWait; waited += 5ms)
            std::this_thread::sleep_for(5ms);
        runner.protocol.OnButton();
    });

    OnConvertCurrent(state);
    // Joined before the first check: an ASSERT that left the test with the thread still joinable
    // would end the whole program.
    user.join();

    // Shows that the press came while the encoder was holding and not because the wait ran out;
    // otherwise the checks below would prove nothing about a cancel during the work.
    ASSERT_TRUE(program.EncoderHolds());
    EXPECT_EQ(runner.view.status, "Conversion stopped.");
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_TRUE(shell.openedDocuments.empty());
    // Names and bytes are compared, so a half-written pic or a leftover work file would be noticed
    // as well as a lost earlier pic.
    EXPECT_EQ(FilesUnder(program.paths.picsFolder), before);
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));  // the earlier pic
}

TEST_F(ConvertCurrentTest, WithoutACurrentEntryDoesNothing)
{
    // -1 leaves no row selected.
    rows.SelectRow(-1);
    OnConvertCurrent(state);
    EXPECT_TRUE(program.EncoderCalls().empty());
    // The pics folder is not even created when there is no entry to convert.
    EXPECT_FALSE(fs::exists(program.paths.picsFolder));
}

}  // namespace
}  // namespace quillory
