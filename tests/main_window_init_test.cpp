/*
 * Checks what InitMainWindow makes of the settings and the language file, using controls, rows,
 * shell and prompts kept in memory instead of a real window. A test first writes settings and
 * files, then calls InitMainWindow on the shared state, and reads the results back from the fakes.
 * The order matters, because a setting written later shows only after another call. Some tests go
 * on to drop files or ask for help, which build on the same state.
 */
#include "window/MainWindowInit.h"

#include "app/ControlIds.h"
#include "support/MainWindowFixture.h"
#include "window/ListCommands.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using namespace quillory::ids;

class MainWindowInitTest : public testing::MainWindowFixture {
protected:
    void UseLanguageFile(const std::string& name, const std::string& contents)
    {
        // The setting holds the name without ".ini". Both the file and the setting must be in
        // place before InitMainWindow runs.
        folder.Write("languages/" + name + ".ini", contents);
        SetGeneral("Language", name);
    }
    void UseRussian()
    {
        // The translation that comes with the sources is used, so its texts are tested as well.
        // The folder is made first because copy_file does not create it, and copy_file throws if
        // the target already exists, so call this once in a test.
        std::filesystem::create_directories(paths.languagesFolder);
        std::filesystem::copy_file(
            std::string(QUILLORY_SOURCE_DIR) + "data/languages/russian.ini", paths.languagesFolder + "russian.ini");
        SetGeneral("Language", "russian");
    }
};

TEST_F(MainWindowInitTest, FillsTheFieldsAndSwitchesFromTheSettings)
{
    SetGeneral("DjVuTargetInputFile", "/books/alpha.djvu");
    SetGeneral("DjVuTargetOutputFile", "/books/alpha.out.djvu");
    SetGeneral("CheckBsf", "1");
    SetGeneral("CheckBg", "1");
    // This is an index, not a number from the list: index 0 is the item "2" and index 10 the last
    // one, "12".
    SetGeneral("ComboBsf", "10");
    SetGeneral("SliderBg", "25");

    InitMainWindow(state);

    EXPECT_EQ(controls.GetText(IDC_EDIT_INPUT_DJVU), "/books/alpha.djvu");
    EXPECT_EQ(controls.GetText(IDC_EDIT_OUTPUT_DJVU), "/books/alpha.out.djvu");
    EXPECT_TRUE(controls.IsChecked(IDC_CHECK_BSF));
    EXPECT_TRUE(controls.IsChecked(IDC_CHECK_BG));
    EXPECT_TRUE(controls.IsChecked(IDC_RADIO_ALL));
    EXPECT_FALSE(controls.IsChecked(IDC_RADIO_CURRENT));
    EXPECT_EQ(controls.GetComboItems(IDC_COMBO_BSF),
        (std::vector<std::string> {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(controls.GetComboSelection(IDC_COMBO_BSF), 10);
    const MemoryControls::State slider = controls.StateOf(IDC_SLIDER_BG);
    EXPECT_EQ(slider.low, 0);
    EXPECT_EQ(slider.high, 50);
    EXPECT_EQ(slider.position, 25);
    EXPECT_GE(slider.redraws, 1);
    EXPECT_EQ(controls.GetText(IDC_STATIC_BG_VALUE), "25");
}

TEST_F(MainWindowInitTest, AFirstStartWithoutSettingsShowsTheDefaultsOfTheControls)
{
    InitMainWindow(state);
    EXPECT_FALSE(controls.IsChecked(IDC_CHECK_BSF));
    EXPECT_FALSE(controls.IsChecked(IDC_CHECK_BG));
    EXPECT_EQ(controls.GetComboSelection(IDC_COMBO_BSF), 0);
    EXPECT_EQ(controls.GetSliderPosition(IDC_SLIDER_BG), 0);
    // The label shows the stored text, not the slider's position, so it stays empty here although
    // the slider stands at 0.
    EXPECT_EQ(controls.GetText(IDC_STATIC_BG_VALUE), "");
    EXPECT_EQ(controls.GetText(IDC_EDIT_INPUT_DJVU), "");
}

TEST_F(MainWindowInitTest, TheSliderStopsAtTheNearerEndWhileTheLabelShowsTheStoredText)
{
    struct Case {
        const char* stored;
        int position;
    };
    // The range is 0 to 50, so 70 stops at 50 and -5 at 0, while "12abc" counts as 12 by its
    // leading digits. The label repeats the stored text in each case, even where the slider could
    // not follow it.
    for (const Case& c : {Case {"70", 50}, Case {"070", 50}, Case {"-5", 0}, Case {"50", 50}, Case {"12abc", 12}}) {
        SetGeneral("SliderBg", c.stored);
        InitMainWindow(state);
        EXPECT_EQ(controls.GetSliderPosition(IDC_SLIDER_BG), c.position) << c.stored;
        EXPECT_EQ(controls.GetText(IDC_STATIC_BG_VALUE), c.stored);
    }
}

TEST_F(MainWindowInitTest, ABsfIndexOutsideTheItemsLeavesNoSelection)
{
    struct Case {
        const char* stored;
        int selection;
    };
    // Valid indexes run from 0 to 10. Unlike the slider, the combo box does not move to the nearer
    // end: 11, one past the last item, gives -1, which means no selection.
    for (const Case& c : {Case {"11", -1}, Case {"-1", -1}, Case {"99", -1}, Case {"0", 0}, Case {"10", 10}}) {
        SetGeneral("ComboBsf", c.stored);
        InitMainWindow(state);
        EXPECT_EQ(controls.GetComboSelection(IDC_COMBO_BSF), c.selection) << c.stored;
    }
}

TEST_F(MainWindowInitTest, DisablesWhatNeedsAListAndLeavesTheRest)
{
    InitMainWindow(state);
    for (int id : {IDC_BUTTON_REMOVE, IDC_STATIC_PARAMETERS, IDC_CHECK_BSF, IDC_COMBO_BSF, IDC_CHECK_BG, IDC_SLIDER_BG,
             IDC_STATIC_BG_VALUE, IDC_BUTTON_CONVERT, IDC_BUTTON_VIEW, IDC_BUTTON_CURRENT, IDC_BUTTON_INSERT_DJVU,
             IDC_EDIT_INPUT_DJVU, IDC_BUTTON_INPUT_DJVU, IDC_EDIT_OUTPUT_DJVU, IDC_BUTTON_OUTPUT_DJVU,
             IDC_BUTTON_CLEAR_CURRENT, IDC_STATIC_APPLY_TO, IDC_RADIO_ALL, IDC_RADIO_CURRENT, IDC_STATIC_SIZE})
        EXPECT_FALSE(controls.IsEnabled(id)) << id;
    for (int id : {IDC_BUTTON_OPEN_FILES, IDC_BUTTON_OPEN_FOLDER, IDC_BUTTON_ADD, IDC_BUTTON_OPTIONS, IDC_BUTTON_HELP,
             IDC_LIST_FILES, IDC_STATIC_INPUT})
        EXPECT_TRUE(controls.IsEnabled(id)) << id;
}

TEST_F(MainWindowInitTest, AppliesTheBuiltInTextsAndCreatesTheColumnsAfterThem)
{
    SetGeneral("Language", "english");
    InitMainWindow(state);
    EXPECT_EQ(controls.GetText(IDC_BUTTON_CONVERT), "Convert");
    // An empty path means that the built-in texts are in use and no language file was read.
    EXPECT_EQ(state.language.languageFilePath, "");
    EXPECT_EQ(rows.columnCaptions, (std::vector<std::string> {"Filename", "#"}));
}

TEST_F(MainWindowInitTest, AppliesTheLanguageFileAndTakesTheColumnCaptionsFromIt)
{
    UseRussian();
    InitMainWindow(state);
    EXPECT_EQ(state.language.languageFilePath, paths.languagesFolder + "russian.ini");
    EXPECT_EQ(controls.GetText(IDC_BUTTON_CONVERT), "Кодировать");
    EXPECT_EQ(rows.columnCaptions, (std::vector<std::string> {"Имя файла", "#"}));
}

// The size counts the pics of the list: those left from an earlier run count once their scans are listed again.
TEST_F(MainWindowInitTest, ShowsTheSizeOfThePicsLeftFromAnEarlierRunOnceTheirScansAreListed)
{
    folder.Write("tmp/images/p1.djvu", std::string(1536, 'x'));
    folder.Write("tmp/images/p7.djvu", std::string(4096, 'x'));  // of another list
    InitMainWindow(state);
    EXPECT_EQ(controls.GetText(IDC_STATIC_SIZE), "");
    EXPECT_FALSE(controls.IsEnabled(IDC_STATIC_SIZE));

    // The scan p1.sep.jpg belongs to the pic p1.djvu. Its 1536 bytes are 1536 / 1024 = 1.5 KB,
    // shown with a decimal comma as "1,50 KB". p2 has no pic and adds nothing, and the 4096 bytes
    // of p7 stay out because that scan is not listed.
    OnDropFiles(state, {folder.Write("scans/p1.sep.jpg", "scan"), folder.Write("scans/p2.sep.jpg", "scan")});
    EXPECT_EQ(state.files.Count(), 2);
    EXPECT_EQ(controls.GetText(IDC_STATIC_SIZE), "1,50 KB");
}

TEST_F(MainWindowInitTest, HelpOpensThePageOfTheLanguageInUse)
{
    struct Case {
        const char* languageFile;  // nothing: built-in English
        std::string page;  // in the help folder
    };
    const std::vector<Case> cases = {
        {nullptr, "eng.htm"}, {"[DialogMain]\nHELP_PATHNAME=rus.htm\n", "rus.htm"},
        {"[DialogMain]\nIDC_BUTTON_CONVERT=x\n", ""},  // no page name: the folder itself
    };
    folder.Write("help/eng.htm", "<html>");
    folder.Write("help/rus.htm", "<html>");
    // The case without a language file has to come first: UseLanguageFile changes the Language
    // setting, and nothing in the loop sets it back to the built-in English.
    for (const Case& c : cases) {
        if (c.languageFile != nullptr)
            UseLanguageFile("lang", c.languageFile);
        InitMainWindow(state);
        OnHelp(state);
        EXPECT_EQ(shell.openedHelpPages.back(), paths.helpFolder + c.page);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// A missing page is not handed to the browser; a page no browser is set up for says where it is, as a result.
TEST_F(MainWindowInitTest, HelpWithoutItsPageOrWithoutABrowserSaysWhichAndWhereThePageIs)
{
    const std::string page = paths.helpFolder + "eng.htm";
    // The page is not there yet, so the first call ends in a message and the shell is not asked.
    OnHelp(state);
    EXPECT_TRUE(shell.openedHelpPages.empty());
    EXPECT_EQ(prompts.messages,
        (std::vector<std::string> {
            "Help file not found!\nThe help page \"" + page + "\" is missing: install Quillory again."}));

    folder.Write("help/eng.htm", "<html>");
    shell.helpResult = false;
    // Now the page exists and reaches the shell, which reports failure. The text goes to
    // informations and not to messages, where the one from the first call still stands.
    OnHelp(state);
    EXPECT_EQ(shell.openedHelpPages, std::vector<std::string> {page});
    EXPECT_EQ(prompts.informations,
        (std::vector<std::string> {"No web browser is set up on this computer to show the help. Open this page in a "
                                   "web browser, or set a default web browser in the desktop's settings:\n"
            + page}));
}

}  // namespace
}  // namespace quillory
