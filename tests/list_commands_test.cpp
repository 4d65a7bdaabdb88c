/*
 * Drives the commands that fill, extend and empty the file list: open files, add files, open a
 * folder, drop files and remove a row. A test prepares the fixture's fake dialogs, prompts,
 * controls and settings, calls a command on the shared state, then checks the entries, their rows,
 * the enabled controls and the stored settings. Opening replaces the list, makes row 0 current and
 * clears the per-file values, whereas adding keeps those values and makes an added file current.
 */
#include "window/ListCommands.h"

#include "app/ControlIds.h"
#include "convert/ConversionParameters.h"
#include "filelist/InputFilter.h"
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using namespace quillory::ids;

// The controls that a filled list enables whatever the settings say.
const std::vector<int> kListControls = {IDC_BUTTON_REMOVE, IDC_BUTTON_FIND_PAGES, IDC_STATIC_PARAMETERS, IDC_CHECK_BSF,
    IDC_CHECK_BG, IDC_BUTTON_CONVERT, IDC_BUTTON_CURRENT, IDC_BUTTON_INPUT_DJVU, IDC_EDIT_INPUT_DJVU,
    IDC_BUTTON_CLEAR_CURRENT, IDC_STATIC_APPLY_TO, IDC_RADIO_ALL, IDC_RADIO_CURRENT, IDC_STATIC_SIZE};
// The controls that need a target name or the BSF and quality switches, or pics.
const std::vector<int> kConditionalControls = {IDC_EDIT_OUTPUT_DJVU, IDC_BUTTON_OUTPUT_DJVU, IDC_COMBO_BSF,
    IDC_SLIDER_BG, IDC_STATIC_BG_VALUE, IDC_BUTTON_VIEW, IDC_BUTTON_INSERT_DJVU};

using Texts = std::vector<std::string>;

// A window as the start leaves it (every list control disabled, "All files"), over a folder of scans.
class ListCommandsTest : public testing::MainWindowFixture {
protected:
    ListCommandsTest()
    {
        // The combo and slider need their items and range before a command shows parameters in
        // them.
        controls.SetComboItems(IDC_COMBO_BSF, BsfComboItems());
        controls.SetSliderRange(IDC_SLIDER_BG, kSliderBgLow, kSliderBgHigh);
        controls.SetCheck(IDC_RADIO_ALL, true);
        SetEnabled(kListControls, false);
        SetEnabled(kConditionalControls, false);
    }
    // A folder drop changes the working folder of the whole process, so it is put back for the
    // tests that follow. This happens before the base fixture is destroyed, and the error code
    // keeps a failure from throwing out of the destructor.
    ~ListCommandsTest() override
    {
        std::error_code ignored;
        std::filesystem::current_path(m_workingFolder, ignored);
    }

    void SetEnabled(const std::vector<int>& ids, bool enabled)
    {
        for (int id : ids)
            controls.Enable(id, enabled);
    }
    // The ids among `ids` whose enabled state is `enabled`.
    std::vector<int> WithState(const std::vector<int>& ids, bool enabled) const
    {
        // The result keeps the order of `ids`, so an expected list must name its controls in that
        // same order.
        std::vector<int> found;
        for (int id : ids) {
            if (controls.IsEnabled(id) == enabled)
                found.push_back(id);
        }
        return found;
    }
    // Writes the scans and returns their full paths.
    std::vector<std::string> Scans(const std::vector<std::string>& relatives) const
    {
        std::vector<std::string> written;
        for (const std::string& relative : relatives)
            written.push_back(folder.Write("scans/" + relative, "image"));
        return written;
    }
    // Only builds the path and writes nothing; Scan("") is the scans folder with its closing
    // slash.
    std::string Scan(const std::string& relative) const { return folder.str() + "scans/" + relative; }
    // Sets the answer of the next image dialogs. `firstEntry` is the dialog's first entry, a file
    // or a folder, from which the start folder to remember is derived.
    void Pick(const std::vector<std::string>& picked, const std::string& firstEntry)
    {
        dialogs.images = PickedFiles {picked, firstEntry};
    }
    // Reads the texts shown in the rows, so a number typed over by a test is seen until the rows
    // are rebuilt.
    std::vector<std::string> NumberTexts() const
    {
        std::vector<std::string> numbers;
        for (const auto& row : rows.rows)
            numbers.push_back(row.numberText);
        return numbers;
    }
    // A filled window: these files opened, the current row `current`.
    void Opened(const std::vector<std::string>& names, int current = 0)
    {
        Pick(Scans(names), Scan(""));
        OnOpenFiles(state, dialogs);
        rows.SelectRow(current);
        // Without a prepared answer a later image dialog counts as cancelled, so a test has to
        // call Pick again before it opens or adds more files.
        dialogs.images.reset();
    }

private:
    // Taken while the fixture is constructed, before a command can change it.
    std::filesystem::path m_workingFolder = std::filesystem::current_path();
};

TEST_F(ListCommandsTest, OpenFilesReplacesTheListSortedWithRowZeroCurrent)
{
    Opened({"old.sep.tif"});
    // Has to come after Opened, since opening files clears the per-file values. The second opening
    // below must clear this one.
    SetCurrent("old.sep.tif", "1:1:1:1:0");
    SetGeneral("GraphFilesOpenDir", "/start/here/");
    Pick(Scans({"p12.sep.tif", "B7.sep.jpg", "a3.sep.bmp"}), Scan(""));

    OnOpenFiles(state, dialogs);

    // The first opening came from Opened, so the one under test has index 1.
    ASSERT_EQ(dialogs.imageOpenings.size(), 2u);
    EXPECT_EQ(dialogs.imageOpenings[1].startFolder, "/start/here/");
    EXPECT_EQ(dialogs.imageOpenings[1].text, BuildInputFilter(Settings(), state.language, state.kept));
    // The sort ignores case: by plain character codes "B7" would come before "a3".
    EXPECT_EQ(Names(), (Texts {"a3.sep.bmp", "B7.sep.jpg", "p12.sep.tif"}));
    EXPECT_EQ(Labels(), (Texts {"1.  a3.sep.bmp", "2.  B7.sep.jpg", "3.  p12.sep.tif"}));
    EXPECT_EQ(NumberTexts(), (Texts {"3", "7", "12"}));
    EXPECT_EQ(rows.current, 0);
    EXPECT_EQ(Current("old.sep.tif"), "");
    EXPECT_EQ(General("GraphFilesOpenDir"), Scan(""));
    EXPECT_EQ(WithState(kListControls, false), std::vector<int> {});
    EXPECT_EQ(WithState(kConditionalControls, true), std::vector<int> {});
}

TEST_F(ListCommandsTest, OpenFilesOfOnlyRefusedFilesLeavesAnEmptyListWithTheControlsEnabled)
{
    SetCurrent("x.sep.tif", "1:1:1:1:0");
    // Switched on beforehand, so that finding it disabled below proves the command turned it off.
    controls.Enable(IDC_BUTTON_VIEW, true);
    // All three are refused: the first two lack the ".sep" part, and the third has it but is no
    // image.
    Pick(Scans({"p1.tif", "p2.bmp", "p3.sep.txt"}), Scan(""));

    OnOpenFiles(state, dialogs);

    EXPECT_EQ(state.files.Count(), 0);
    EXPECT_EQ(rows.GetRowCount(), 0);
    EXPECT_EQ(rows.current, -1);
    EXPECT_EQ(Current("x.sep.tif"), "");
    EXPECT_EQ(WithState(kListControls, false), std::vector<int> {});
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

TEST_F(ListCommandsTest, CancelledDialogsChangeNothing)
{
    Opened({"a1.sep.tif", "a2.sep.tif"}, 1);
    SetCurrent("a1.sep.tif", "1:1:1:1:0");
    SetGeneral("GraphFilesOpenDir", "/g/");
    SetGeneral("AddGraphFilesOpenDir", "/a/");
    SetGeneral("StartFolderInput", "/f");
    // A typed number that differs from the one in the name serves as a marker: a rebuild of the
    // rows would put back the 1 of "a1".
    rows.rows[0].numberText = "40";

    OnOpenFiles(state, dialogs);
    OnAddFiles(state, dialogs);
    OnOpenFolder(state, dialogs);

    EXPECT_EQ(Names(), (Texts {"a1.sep.tif", "a2.sep.tif"}));
    EXPECT_EQ(NumberTexts(), (Texts {"40", "2"}));
    EXPECT_EQ(rows.current, 1);
    EXPECT_EQ(Current("a1.sep.tif"), "1:1:1:1:0");
    EXPECT_EQ(General("GraphFilesOpenDir"), "/g/");
    EXPECT_EQ(General("AddGraphFilesOpenDir"), "/a/");
    EXPECT_EQ(General("StartFolderInput"), "/f");
    ASSERT_EQ(dialogs.folderOpenings.size(), 1u);
    EXPECT_EQ(dialogs.folderOpenings[0].text, "Choose the input folder:");
    EXPECT_EQ(dialogs.folderOpenings[0].startFolder, "/f");
    // The last image dialog was that of OnAddFiles, which starts from its own remembered folder
    // and not from that of OnOpenFiles.
    EXPECT_EQ(dialogs.imageOpenings.back().startFolder, "/a/");
}

TEST_F(ListCommandsTest, TheStartFolderOfSeveralPickedFilesFollowsTheFolderRule)
{
    // Several files picked in "scans.old": the dialog's first entry is that folder, whose dot makes the rule
    // remember its parent.
    std::string old = folder.str() + "scans.old";
    Pick({folder.Write("scans.old/p1.sep.tif"), folder.Write("scans.old/p2.sep.tif")}, old);
    OnOpenFiles(state, dialogs);
    EXPECT_EQ(General("GraphFilesOpenDir"), folder.str());

    // With a single file the first entry is the file itself, and the rule keeps its path up to the
    // last slash.
    Pick({folder.Write("one/p3.sep.tif")}, folder.str() + "one/p3.sep.tif");
    OnAddFiles(state, dialogs);
    EXPECT_EQ(General("AddGraphFilesOpenDir"), folder.str() + "one/");
}

TEST_F(ListCommandsTest, FillingEnablesTheOutputPairAndTheSwitchedControlsBySettings)
{
    struct Case {
        const char* target;
        const char* checkBsf;
        const char* checkBg;
        std::vector<int> enabled;  // among kConditionalControls
    };
    // The output pair depends on the ending of the target, in either case of letters: "a.DJV"
    // enables it, while "a.pdf" and an empty target do not. The BSF combo and the quality slider
    // follow their own switches, whatever the target is.
    const std::vector<Case> cases = {
        {"/books/a.djvu", "0", "0", {IDC_EDIT_OUTPUT_DJVU, IDC_BUTTON_OUTPUT_DJVU}},
        {"/books/a.DJV", "1", "0", {IDC_EDIT_OUTPUT_DJVU, IDC_BUTTON_OUTPUT_DJVU, IDC_COMBO_BSF}},
        {"/books/a.pdf", "0", "1", {IDC_SLIDER_BG, IDC_STATIC_BG_VALUE}},
        {"", "1", "1", {IDC_COMBO_BSF, IDC_SLIDER_BG, IDC_STATIC_BG_VALUE}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case enabled, so that each case shows its own effect alone.
        SetEnabled(kConditionalControls, false);
        controls.SetText(IDC_EDIT_INPUT_DJVU, c.target);
        SetGeneral("CheckBsf", c.checkBsf);
        SetGeneral("CheckBg", c.checkBg);
        Pick(Scans({"p1.sep.tif"}), Scan("p1.sep.tif"));
        OnOpenFiles(state, dialogs);
        EXPECT_EQ(WithState(kConditionalControls, true), c.enabled) << c.target;
    }
}

TEST_F(ListCommandsTest, PicsLeftFromAnEarlierRunEnableViewAndInsert)
{
    // The pics bear the names of the scans without ".sep.tif": p1.djvu beside p1.sep.tif.
    folder.Write("tmp/images/p1.djvu", "pic");
    folder.Write("tmp/images/p2.djvu", "pic");
    controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/books/out.djvu");
    Pick(Scans({"p2.sep.tif", "p1.sep.tif"}), Scan(""));

    OnOpenFiles(state, dialogs);

    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

TEST_F(ListCommandsTest, OpenFolderListsOnlyItsOwnAcceptedFiles)
{
    // Only the first two may be listed. p3.tif lacks ".sep", .p4.sep.tif is a hidden file, p5 lies
    // in a subfolder, and p6.sep.tif is a folder despite its name.
    Scans({"p2.sep.tif", "p1.sep.jpg", "p3.tif", ".p4.sep.tif", "sub/p5.sep.tif", "p6.sep.tif/inner.sep.tif"});
    SetCurrent("p1.sep.jpg", "1:1:1:1:0");
    dialogs.folder = folder.str() + "scans";

    OnOpenFolder(state, dialogs);

    // The chosen folder is remembered as the dialog gave it, without a slash added.
    EXPECT_EQ(General("StartFolderInput"), folder.str() + "scans");
    EXPECT_EQ(Names(), (Texts {"p1.sep.jpg", "p2.sep.tif"}));
    EXPECT_EQ(state.files.At(0).path, Scan("p1.sep.jpg"));
    EXPECT_EQ(rows.current, 0);
    EXPECT_EQ(Current("p1.sep.jpg"), "");
    EXPECT_EQ(WithState(kListControls, false), std::vector<int> {});
}

TEST_F(ListCommandsTest, AFolderWithoutAcceptedFilesEmptiesTheListAndChangesNothingElse)
{
    Opened({"a1.sep.tif", "a2.sep.tif"}, 1);
    SetCurrent("a1.sep.tif", "1:1:1:1:0");
    folder.Write("other/p1.tif");
    dialogs.folder = folder.str() + "other/";

    OnOpenFolder(state, dialogs);

    EXPECT_EQ(state.files.Count(), 0);
    EXPECT_EQ(rows.GetRowCount(), 0);
    // Here the per-file values survive, unlike an opening that finds files, which clears them.
    EXPECT_EQ(Current("a1.sep.tif"), "1:1:1:1:0");
    EXPECT_EQ(WithState(kListControls, false), std::vector<int> {});
}

TEST_F(ListCommandsTest, AFolderThatCannotBeListedKeepsTheEntriesButRefreshesThem)
{
    Opened({"a1.sep.tif", "a2.sep.tif"}, 1);
    SetCurrent("a1.sep.tif", "1:1:1:1:0");
    rows.rows[0].numberText = "40";
    // Two ways to fail: a folder that does not exist, and a path that names a file.
    for (const std::string& unlistable : {folder.str() + "missing", Scan("a1.sep.tif")}) {
        dialogs.folder = unlistable;
        OnOpenFolder(state, dialogs);
        EXPECT_EQ(Names(), (Texts {"a1.sep.tif", "a2.sep.tif"}));
        // The typed 40 is gone: the entries stay, but their rows are rebuilt with the numbers of
        // the names, and row 0 becomes current again.
        EXPECT_EQ(NumberTexts(), (Texts {"1", "2"}));
        EXPECT_EQ(rows.current, 0);
        EXPECT_EQ(Current("a1.sep.tif"), "");
    }
}

TEST_F(ListCommandsTest, AFolderThatCannotBeListedLeavesAnEmptyWindowAsItIs)
{
    SetCurrent("a1.sep.tif", "1:1:1:1:0");
    dialogs.folder = folder.str() + "missing";

    OnOpenFolder(state, dialogs);

    EXPECT_EQ(rows.GetRowCount(), 0);
    EXPECT_EQ(Current("a1.sep.tif"), "1:1:1:1:0");
    // With no entries to refresh, the command does not even enable the list controls, as it does
    // for a folder that can be listed but holds no accepted file.
    EXPECT_EQ(WithState(kListControls, true), std::vector<int> {});
}

TEST_F(ListCommandsTest, AddingAListedFileGivesItASecondRowWithTheSameNumber)
{
    Opened({"p5.sep.tif", "p9.sep.tif"}, 1);
    SetCurrent("p9.sep.tif", "1:1:1:1:0");
    // Turns back into 9 below, because adding rebuilds all the rows and not just the new one.
    rows.rows[1].numberText = "40";
    Pick({Scan("p5.sep.tif")}, Scan("p5.sep.tif"));

    OnAddFiles(state, dialogs);

    EXPECT_EQ(Names(), (Texts {"p5.sep.tif", "p5.sep.tif", "p9.sep.tif"}));
    EXPECT_EQ(NumberTexts(), (Texts {"5", "5", "9"}));
    EXPECT_EQ(rows.current, 1);  // the last row of the added name
    EXPECT_EQ(Current("p9.sep.tif"), "1:1:1:1:0");
}

TEST_F(ListCommandsTest, AddingMakesTheAddedFileThatSortsLastCurrentAndShowsTheGlobalParameters)
{
    Opened({"b.sep.tif", "d.sep.tif"}, 0);
    SetGeneral("CheckBsf", "1");
    SetGeneral("ComboBsf", "4");
    SetGeneral("SliderBg", "17");
    // Starts from "current file", so that the return to "All files" below is a visible change.
    controls.SetCheck(IDC_RADIO_ALL, false);
    controls.SetCheck(IDC_RADIO_CURRENT, true);
    Pick(Scans({"C.sep.tif", "a.sep.tif", "p.tif"}), Scan(""));

    OnAddFiles(state, dialogs);

    EXPECT_EQ(Names(), (Texts {"a.sep.tif", "b.sep.tif", "C.sep.tif", "d.sep.tif"}));
    // Of the added files, a and C, the latter sorts last and lands at index 2, between b and d.
    // p.tif is refused and does not count.
    EXPECT_EQ(rows.current, 2);
    EXPECT_TRUE(controls.IsChecked(IDC_RADIO_ALL));
    EXPECT_FALSE(controls.IsChecked(IDC_RADIO_CURRENT));
    EXPECT_TRUE(controls.IsChecked(IDC_CHECK_BSF));
    EXPECT_TRUE(controls.IsEnabled(IDC_COMBO_BSF));
    EXPECT_EQ(controls.GetComboSelection(IDC_COMBO_BSF), 4);
    EXPECT_EQ(controls.GetText(IDC_STATIC_BG_VALUE), "17");
    EXPECT_EQ(Current("C.sep.tif"), "");  // All files: no value is made
}

TEST_F(ListCommandsTest, AddingToAnEmptyListFillsItAndKeepsSectionCurrent)
{
    SetCurrent("p1.sep.tif", "1:1:10:5:1");
    Pick(Scans({"p1.sep.tif", "p2.sep.tif"}), Scan(""));

    OnAddFiles(state, dialogs);

    EXPECT_EQ(Labels(), (Texts {"1.  p1.sep.tif", "2.  p2.sep.tif"}));
    // The last added file is current even when the list was empty before; opening the same two
    // files would select row 0.
    EXPECT_EQ(rows.current, 1);
    EXPECT_EQ(Current("p1.sep.tif"), "1:1:10:5:1");
    EXPECT_TRUE(controls.IsChecked(IDC_RADIO_ALL));
    EXPECT_EQ(WithState(kListControls, false), std::vector<int> {});
}

TEST_F(ListCommandsTest, AddingNothingAcceptedChangesNothingButTheStartFolder)
{
    Opened({"a1.sep.tif"});
    rows.rows[0].numberText = "40";
    Pick(Scans({"x.tif"}), Scan("x.tif"));

    OnAddFiles(state, dialogs);

    EXPECT_EQ(NumberTexts(), (Texts {"40"}));
    // The folder is remembered although its only picked file was refused. The 40 above shows that
    // the rows were not rebuilt.
    EXPECT_EQ(General("AddGraphFilesOpenDir"), Scan(""));
}

TEST_F(ListCommandsTest, RemovingFromAnEmptyListSaysSo)
{
    OnRemoveFile(state);
    EXPECT_EQ(prompts.messages, (Texts {"The filelist is empty."}));
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(ListCommandsTest, RemovingAsksWithTheNameInQuotesAndACancelKeepsEverything)
{
    Opened({"a.sep.tif", "b.sep.tif"}, 1);
    // The prepared answer false stands for Cancel.
    prompts.answers = {false};

    OnRemoveFile(state);

    EXPECT_EQ(prompts.questions, (Texts {"Remove the file \"b.sep.tif\" from the list?"}));
    EXPECT_EQ(Names(), (Texts {"a.sep.tif", "b.sep.tif"}));
    EXPECT_EQ(rows.current, 1);
}

TEST_F(ListCommandsTest, RemovingWithoutACurrentRowAsksNothing)
{
    Opened({"a.sep.tif"});
    // The list is not empty, so the message about an empty filelist does not apply; without a
    // current row there is simply nothing to ask about.
    rows.current = -1;
    OnRemoveFile(state);
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(state.files.Count(), 1);
}

TEST_F(ListCommandsTest, RemovingARowMakesTheNextOrTheRowAboveCurrentAndFollowsIt)
{
    struct Case {
        int removed;
        Texts left;
        int current;
    };
    // Removing row 1 of a, b, c moves c up to index 1, which stays current. Removing the last row,
    // 2, leaves no next one, so the row above it, 1, is taken. Removing row 0 makes b the new row
    // 0. No answer is prepared here, so the test relies on the prompts agreeing by default.
    for (const Case& c : {Case {1, {"a.sep.tif", "c.sep.tif"}, 1}, Case {2, {"a.sep.tif", "b.sep.tif"}, 1},
             Case {0, {"b.sep.tif", "c.sep.tif"}, 0}}) {
        Opened({"a.sep.tif", "b.sep.tif", "c.sep.tif"}, c.removed);
        // Gives the file that will become current a value of its own, after Opened has cleared the
        // old ones. Its third part, 6, is the combo selection expected below, and having such a
        // value is what switches the window to "current file".
        SetCurrent(c.left[static_cast<std::size_t>(c.current)], "1:0:6:21:0");
        rows.rows[0].numberText = "40";

        OnRemoveFile(state);

        EXPECT_EQ(Names(), c.left) << c.removed;
        EXPECT_EQ(Labels()[0], "1.  " + c.left[0]) << c.removed;
        // Both rows show -1 because the names left over have no digits: the rebuild takes numbers
        // from the names alone.
        EXPECT_EQ(NumberTexts(), (Texts {"-1", "-1"})) << c.removed;  // the typed number is lost
        EXPECT_EQ(rows.current, c.current) << c.removed;
        EXPECT_TRUE(controls.IsChecked(IDC_RADIO_CURRENT)) << c.removed;
        EXPECT_EQ(controls.GetComboSelection(IDC_COMBO_BSF), 6) << c.removed;
    }
}

TEST_F(ListCommandsTest, RemovingTheOnlyRowReturnsToTheEmptyWindowShowingTheGlobalParameters)
{
    folder.Write("tmp/images/a1.djvu", "pic");
    controls.SetText(IDC_EDIT_INPUT_DJVU, "/books/a.djvu");
    controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/books/a.out.djvu");
    SetGeneral("CheckBsf", "1");
    SetGeneral("CheckBg", "1");
    Opened({"a1.sep.tif"});
    // The file's own 8 and 44 differ from the global 11 and 70 set below, so the checks can tell
    // whose parameters the emptied window shows.
    SetCurrent("a1.sep.tif", "0:0:8:44:0");
    controls.SetCheck(IDC_RADIO_ALL, false);
    controls.SetCheck(IDC_RADIO_CURRENT, true);
    SetGeneral("ComboBsf", "11");
    SetGeneral("SliderBg", "70");
    // Makes sure that the button was on before the removal; otherwise finding it disabled
    // afterwards would prove nothing.
    ASSERT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));

    OnRemoveFile(state);

    EXPECT_EQ(state.files.Count(), 0);
    EXPECT_EQ(rows.current, -1);
    const std::vector<int> disabled
        = {IDC_BUTTON_REMOVE, IDC_STATIC_PARAMETERS, IDC_CHECK_BSF, IDC_CHECK_BG, IDC_COMBO_BSF, IDC_SLIDER_BG,
            IDC_STATIC_BG_VALUE, IDC_BUTTON_CONVERT, IDC_BUTTON_VIEW, IDC_BUTTON_CURRENT, IDC_BUTTON_INSERT_DJVU,
            IDC_EDIT_OUTPUT_DJVU, IDC_BUTTON_OUTPUT_DJVU, IDC_BUTTON_INPUT_DJVU, IDC_EDIT_INPUT_DJVU,
            IDC_BUTTON_CLEAR_CURRENT, IDC_STATIC_APPLY_TO, IDC_RADIO_ALL, IDC_RADIO_CURRENT, IDC_STATIC_SIZE};
    EXPECT_EQ(WithState(disabled, true), std::vector<int> {});
    EXPECT_TRUE(controls.IsChecked(IDC_RADIO_ALL));
    EXPECT_FALSE(controls.IsChecked(IDC_RADIO_CURRENT));
    EXPECT_TRUE(controls.IsChecked(IDC_CHECK_BSF));
    EXPECT_TRUE(controls.IsChecked(IDC_CHECK_BG));
    // The global 11 leaves the combo without a selection and the global 70 puts the slider at 50,
    // while the label next to it still prints the stored 70.
    EXPECT_EQ(controls.GetComboSelection(IDC_COMBO_BSF), -1);
    EXPECT_EQ(controls.GetSliderPosition(IDC_SLIDER_BG), 50);
    EXPECT_EQ(controls.GetText(IDC_STATIC_BG_VALUE), "70");
    // The removed entry's value stays for a file of the same name added later.
    EXPECT_EQ(Current("a1.sep.tif"), "0:0:8:44:0");
}

TEST_F(ListCommandsTest, AFolderDroppedFirstListsOnlyItsFilesAndBecomesTheWorkingFolder)
{
    Scans({"dir/p2.sep.tif", "dir/p1.sep.tif"});
    const std::vector<std::string> files = Scans({"p7.sep.tif"});

    // The kind of the first item decides for the whole drop: it is a folder, so p7.sep.tif next to
    // it is left out.
    OnDropFiles(state, {Scan("dir"), files[0]});

    EXPECT_EQ(Names(), (Texts {"p1.sep.tif", "p2.sep.tif"}));
    // Compared in canonical form, since the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(Scan("dir")));
}

TEST_F(ListCommandsTest, AFileDroppedFirstIgnoresTheFolders)
{
    Scans({"dir/p2.sep.tif", "look.sep.tif/p3.sep.tif"});
    const std::vector<std::string> files = Scans({"p8.sep.tif", "p7.sep.tif", "p6.tif"});
    SetCurrent("p8.sep.tif", "1:1:1:1:0");

    // look.sep.tif is a folder with an acceptable name, so the name alone must not get it into the
    // list. p6.tif is a file, but refused.
    OnDropFiles(state, {files[0], Scan("dir"), Scan("look.sep.tif"), files[1], files[2]});

    EXPECT_EQ(Names(), (Texts {"p7.sep.tif", "p8.sep.tif"}));
    EXPECT_EQ(rows.current, 0);
    // A drop that fills the list clears the per-file values, as opening files does.
    EXPECT_EQ(Current("p8.sep.tif"), "");
}

TEST_F(ListCommandsTest, ADropWithoutAcceptedFilesChangesNothing)
{
    Opened({"a.sep.tif"});
    rows.rows[0].numberText = "40";
    const std::vector<std::string> refused = Scans({"p1.tif", "notes.txt"});

    OnDropFiles(state, refused);
    // A drop of nothing at all has no first item to look at and must be survived as well.
    OnDropFiles(state, {});

    EXPECT_EQ(Names(), (Texts {"a.sep.tif"}));
    EXPECT_EQ(NumberTexts(), (Texts {"40"}));
}

TEST_F(ListCommandsTest, RebuildingNumbersRowsFromOneWithThePageNumbersOfTheNames)
{
    SetGeneral("CheckRecognizeSTFilenames", "1");
    // With the setting on, 0007_0012.tiff gives its second number, 12. The other names give their
    // first run of digits without leading zeros, so x042y7 gives 42, and cover, which has none,
    // gives -1.
    List({"0007_0012.tiff", "cover.sep.tif", "x042y7.sep.tif"});
    // A row without an entry behind it: the rebuild has to drop the old rows and not append to
    // them.
    rows.AddRow("stale", "99");

    RebuildRows(state);

    EXPECT_EQ(Labels(), (Texts {"1.  0007_0012.tiff", "2.  cover.sep.tif", "3.  x042y7.sep.tif"}));
    EXPECT_EQ(NumberTexts(), (Texts {"12", "-1", "42"}));
}

}  // namespace
}  // namespace quillory
