/*
 * Checks how the target DjVu file and the output file are chosen, with the Source and Dest buttons
 * and by typing into their fields. The tests call the handlers directly: settings, field texts and
 * the scripted dialogs' answers are put in place first, then one handler runs. Its result is read
 * back in two places that must agree, the control on the window and the value stored in the
 * general settings. Several tests also look at the Insert button, whose state follows the output
 * name once a listed file has its pic.
 */
#include "djvu/TargetSelection.h"

#include "app/ControlIds.h"
#include "support/CaseName.h"
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using namespace quillory::ids;

// Adds to the main window fixture the starting point these tests share: no output chosen yet and a
// known suffix.
class TargetSelectionTest : public testing::MainWindowFixture {
protected:
    TargetSelectionTest()
    {
        // Both start disabled, so that finding them enabled later proves that the handler did it.
        controls.Enable(IDC_EDIT_OUTPUT_DJVU, false);
        controls.Enable(IDC_BUTTON_OUTPUT_DJVU, false);
        // The suffix goes between the target's name and ".djvu": "alpha.djvu" gives
        // "alpha.out.djvu".
        SetGeneral("EditOutSuffix", "out");
    }
    // One listed file whose pic exists, so that the action buttons follow the output name.
    void ListedWithPic()
    {
        List({"p1.sep.tif"});
        // The pic's name is the listed name without ".sep.tif"; under another name the file would
        // count as not converted.
        folder.Write("tmp/images/p1.djvu", "pic");
    }
};

// One target picked with Source and the output it must propose. The Desktop option is held as its
// stored text, so that values other than "0" and "1" can be tried.
struct SourceCase {
    const char* target;
    const char* onDesktop;
    const char* suffix;
    const char* output;
};

// gtest finds this function by the type of its argument. The text also becomes the name of the
// test through CaseName, and gtest wants those names unique, so two cases must differ in target,
// option or suffix.
void PrintTo(const SourceCase& c, std::ostream* out)
{
    *out << c.target << " desktop " << c.onDesktop << " suffix \"" << c.suffix << '"';
}

class SourceTest : public TargetSelectionTest, public ::testing::WithParamInterface<SourceCase> { };

TEST_P(SourceTest, FillsAndStoresTheTargetAndTheProposedOutput)
{
    const SourceCase& c = GetParam();
    SetGeneral("CheckOutputDesktop", c.onDesktop);
    SetGeneral("EditOutSuffix", c.suffix);
    // The file that the scripted dialog hands back as the user's choice.
    dialogs.djvuFile = c.target;

    OnSource(state, dialogs, system);

    // Window and settings must hold the same target and output, since the stored values are what a
    // later start can read.
    EXPECT_EQ(controls.GetText(IDC_EDIT_INPUT_DJVU), c.target);
    EXPECT_EQ(General("DjVuTargetInputFile"), c.target);
    EXPECT_EQ(controls.GetText(IDC_EDIT_OUTPUT_DJVU), c.output);
    EXPECT_EQ(General("DjVuTargetOutputFile"), c.output);
    EXPECT_TRUE(controls.IsEnabled(IDC_EDIT_OUTPUT_DJVU));
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_OUTPUT_DJVU));
}

// Only the last extension is replaced: "alpha.draft.djv" keeps ".draft" and gets ".out.djvu". The
// dot before the suffix stays even when the suffix is empty, hence "alpha..djvu". A target without
// a dot is taken as a folder, so "/books/alpha" gives "/books/alpha/out.djvu". The Desktop option
// counts as on for "2" as well as for "1".
INSTANTIATE_TEST_SUITE_P(OutputNames, SourceTest,
    ::testing::Values(SourceCase {"/books/alpha.djvu", "0", "out", "/books/alpha.out.djvu"},
        SourceCase {"/books/alpha.djvu", "1", "out", "/home/user/Desktop/alpha.out.djvu"},
        SourceCase {"/books/alpha.draft.djv", "0", "out", "/books/alpha.draft.out.djvu"},
        SourceCase {"/books/alpha", "0", "out", "/books/alpha/out.djvu"},  // no dot: the name is the suffix
        SourceCase {"/books/alpha.djvu", "0", "", "/books/alpha..djvu"},
        SourceCase {"/books/alpha.djvu", "2", "new", "/home/user/Desktop/alpha.new.djvu"}),
    [](const auto& tested) { return testing::CaseName(::testing::PrintToString(tested.param)); });

TEST_F(TargetSelectionTest, SourceStartsInTheStoredTargetsFolderAndACancelWritesNothing)
{
    // With nothing stored the dialog starts at "/"; with "/books/old.djvu" stored it starts at
    // "/books/", the path up to and including its last slash.
    for (const auto& [stored, start] : {std::pair {"", "/"}, std::pair {"/books/old.djvu", "/books/"}}) {
        SetGeneral("DjVuTargetInputFile", stored);
        // Differs from both stored values, so a handler that refreshed the field from the settings
        // would be noticed.
        controls.SetText(IDC_EDIT_INPUT_DJVU, "typed.djvu");

        // No file was given to the scripted dialog, which makes this a cancel.
        OnSource(state, dialogs, system);

        EXPECT_EQ(dialogs.djvuOpenings.back().startFolder, start);
        EXPECT_EQ(General("DjVuTargetInputFile"), stored);
        EXPECT_EQ(General("DjVuTargetOutputFile"), "");
        EXPECT_EQ(controls.GetText(IDC_EDIT_INPUT_DJVU), "typed.djvu");
        EXPECT_FALSE(controls.IsEnabled(IDC_EDIT_OUTPUT_DJVU));
    }
}

TEST_F(TargetSelectionTest, SourceUpdatesTheActionButtons)
{
    ListedWithPic();
    SetGeneral("CheckOutputDesktop", "0");
    dialogs.djvuFile = "/books/alpha.djvu";
    OnSource(state, dialogs, system);
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));

    SetGeneral("EditOutSuffix", "out.djvu.bak");  // the proposed name then ends in .djvu again
    SetGeneral("CheckOutputDesktop", "1");
    // With an empty Desktop folder the output is just "/" and the name, which still has to end in
    // ".djvu" for Insert to stay enabled.
    system.desktopFolder = "";
    OnSource(state, dialogs, system);
    EXPECT_EQ(controls.GetText(IDC_EDIT_OUTPUT_DJVU), "/alpha.out.djvu.bak.djvu");
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

TEST_F(TargetSelectionTest, DestWithAMissingTargetSaysSoAndOpensNoBrowser)
{
    // An empty field, a file that does not exist, and a folder that does: the last shows that
    // existing is not enough, the target must be a file.
    for (const std::string& target : {std::string(), folder.str() + "missing.djvu", folder.str()}) {
        controls.SetText(IDC_EDIT_INPUT_DJVU, target);
        // An answer is ready, so a browser opened by mistake would also change the stored output
        // checked at the end.
        dialogs.folder = "/out";
        OnDest(state, dialogs);
        EXPECT_TRUE(dialogs.folderOpenings.empty()) << target;
    }
    // One message for each of the three targets.
    EXPECT_EQ(prompts.messages, std::vector<std::string>(3, "Input target DjVu file is not found."));
    EXPECT_EQ(General("DjVuTargetOutputFile"), "");
}

TEST_F(TargetSelectionTest, DestPutsTheOutputInTheChosenFolder)
{
    struct Case {
        const char* targetName;
        const char* chosen;
        const char* output;  // in the chosen folder
        const char* startFolder;
    };
    // The chosen folder may come with or without its final slash; the output gets exactly one, and
    // the remembered start folder always ends in one. Unlike with Source, a target without a dot
    // keeps its name here: "alpha" gives "alpha.out.djvu".
    for (const Case& c : {Case {"alpha.djvu", "/out", "/out/alpha.out.djvu", "/out/"},
             Case {"alpha.draft.djv", "/out/", "/out/alpha.draft.out.djvu", "/out/"},
             Case {"alpha", "/", "/alpha.out.djvu", "/"}}) {
        // The target is really written, because Dest refuses one that is not on the disk.
        const std::string target = folder.Write(std::string("books/") + c.targetName, "AT&T");
        controls.SetText(IDC_EDIT_INPUT_DJVU, target);  // typed by hand: nothing stored it
        // Set again in each round, since the handler replaces it with the folder just chosen.
        SetGeneral("StartFolderOutput", "/last/");
        dialogs.folder = c.chosen;

        OnDest(state, dialogs);

        EXPECT_EQ(dialogs.folderOpenings.back().text, "Choose the output folder:");
        EXPECT_EQ(dialogs.folderOpenings.back().startFolder, "/last/");
        EXPECT_EQ(controls.GetText(IDC_EDIT_OUTPUT_DJVU), c.output) << c.targetName;
        EXPECT_EQ(General("DjVuTargetOutputFile"), c.output) << c.targetName;
        EXPECT_EQ(General("StartFolderOutput"), c.startFolder) << c.targetName;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(TargetSelectionTest, ACancelledDestChangesNothing)
{
    // The target exists and no folder is scripted, so the cancel is the one reason for nothing to
    // change.
    controls.SetText(IDC_EDIT_INPUT_DJVU, folder.Write("books/alpha.djvu"));
    controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/kept.djvu");
    SetGeneral("StartFolderOutput", "/last/");

    OnDest(state, dialogs);

    // The browser did open: the handler got past its check of the target.
    EXPECT_EQ(dialogs.folderOpenings.size(), 1u);
    EXPECT_EQ(controls.GetText(IDC_EDIT_OUTPUT_DJVU), "/kept.djvu");
    EXPECT_EQ(General("StartFolderOutput"), "/last/");
    EXPECT_EQ(General("DjVuTargetOutputFile"), "");
}

TEST_F(TargetSelectionTest, DestUpdatesTheActionButtons)
{
    ListedWithPic();
    controls.SetText(IDC_EDIT_INPUT_DJVU, folder.Write("books/alpha.djvu"));
    SetGeneral("EditOutSuffix", "out");
    dialogs.folder = "/out";
    OnDest(state, dialogs);
    // The output in "/out" ends in ".djvu" and the listed file has its pic, so both buttons come
    // on without any other call.
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

// A typed Source counts as a chosen one: stored, and its proposed output fills Dest; the output follows the
// Desktop option as after the button.
TEST_F(TargetSelectionTest, ATypedSourceIsStoredAndFillsDestByTheSourceRule)
{
    struct Case {
        const char* typed;
        const char* onDesktop;
        const char* output;
    };
    // The second case also shows that the extension is recognised in capitals.
    for (const Case& c : {Case {"/books/alpha.djvu", "0", "/books/alpha.out.djvu"},
             Case {"/books/beta.DJV", "1", "/home/user/Desktop/beta.out.djvu"}}) {
        SetGeneral("CheckOutputDesktop", c.onDesktop);
        // Old values everywhere, so that each of the three has to be replaced and none can pass by
        // being left alone.
        SetGeneral("DjVuTargetInputFile", "/books/old.djvu");
        SetGeneral("DjVuTargetOutputFile", "/books/old.out.djvu");
        controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/books/old.out.djvu");
        controls.SetText(IDC_EDIT_INPUT_DJVU, c.typed);

        OnSourceTyped(state, system);

        EXPECT_EQ(General("DjVuTargetInputFile"), c.typed);
        EXPECT_EQ(controls.GetText(IDC_EDIT_OUTPUT_DJVU), c.output) << c.typed;
        EXPECT_EQ(General("DjVuTargetOutputFile"), c.output) << c.typed;
        EXPECT_TRUE(controls.IsEnabled(IDC_EDIT_OUTPUT_DJVU));
        EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_OUTPUT_DJVU));
    }
}

// Passing through the field with the stored text keeps an output chosen with Dest; a text that is no DjVu name
// is kept but proposes no output; emptied, the field stays empty at the next start.
TEST_F(TargetSelectionTest, ATypedSourceThatIsUnchangedOrNoDjVuNameLeavesDest)
{
    struct Case {
        const char* typed;
        const char* stored;  // DjVuTargetInputFile after it
        bool destEnabled;
    };
    // In turn: the text already stored, a name with another extension, and an emptied field. The
    // last two do replace the stored target.
    for (const Case& c : {Case {"/books/alpha.djvu", "/books/alpha.djvu", false},
             Case {"/books/alpha.pdf", "/books/alpha.pdf", false}, Case {"", "", false}}) {
        SetGeneral("DjVuTargetInputFile", "/books/alpha.djvu");
        SetGeneral("DjVuTargetOutputFile", "/out/alpha.out.djvu");
        // Lies in "/out", where the Source rule would not put it, so an output proposed anew would
        // show as a change.
        controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/out/alpha.out.djvu");
        controls.SetText(IDC_EDIT_INPUT_DJVU, c.typed);

        OnSourceTyped(state, system);

        EXPECT_EQ(General("DjVuTargetInputFile"), c.stored) << c.typed;
        EXPECT_EQ(controls.GetText(IDC_EDIT_OUTPUT_DJVU), "/out/alpha.out.djvu") << c.typed;
        EXPECT_EQ(General("DjVuTargetOutputFile"), "/out/alpha.out.djvu") << c.typed;
        // Dest is enabled only along with a proposed output, so here it stays as the constructor
        // left it.
        EXPECT_EQ(controls.IsEnabled(IDC_EDIT_OUTPUT_DJVU), c.destEnabled) << c.typed;
    }
}

TEST_F(TargetSelectionTest, ATypedSourceOrDestUpdatesTheActionButtons)
{
    ListedWithPic();
    SetGeneral("CheckOutputDesktop", "0");
    controls.SetText(IDC_EDIT_INPUT_DJVU, "/books/alpha.djvu");
    OnSourceTyped(state, system);
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));

    // An output of another type is stored as typed but switches Insert off; the ".djvu" name typed
    // next switches it on again.
    controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/books/alpha.out.pdf");
    OnDestTyped(state);
    EXPECT_EQ(General("DjVuTargetOutputFile"), "/books/alpha.out.pdf");
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));

    controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/elsewhere/alpha.djvu");
    OnDestTyped(state);
    EXPECT_EQ(General("DjVuTargetOutputFile"), "/elsewhere/alpha.djvu");
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

}  // namespace
}  // namespace quillory
