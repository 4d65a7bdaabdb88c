/*
 * Tests the options dialog's logic without widgets: a test sets the state of a control held in
 * memory, calls the handler a click, selection or close would run, and reads back what changed.
 * Results are looked for in the stored settings, the captions of the dialog and the main window,
 * and the messages prompted. Settings and language files have to be written before the dialog is
 * opened, because opening reads them. The handlers work on the control's present state, so a test
 * changes the control first and calls the handler second.
 */
#include "options/OptionsDialog.h"

#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "convert/SizeReport.h"
#include "i18n/ApplyLanguage.h"
#include "i18n/BuiltinTexts.h"
#include "i18n/CaptionKeys.h"
#include "options/OptionsControlIds.h"

#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/FakeMainWindow.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace quillory {
namespace {

using namespace ids::options;
using testing::FakeMainWindow;
using testing::FakeUserPrompts;

// The controls that the custom filename box switches on and off together. The addon edit field has
// one more condition: it stays disabled while the "none" radio is checked.
constexpr std::array kBackgroundGroup
    = {IDC_STATIC_BACKGROUND, IDC_STATIC_FILE_ADDON2, IDC_EDIT_FILE_ADDON2, IDC_PREFIX2, IDC_SUFFIX2, IDC_NONE2};

// A language file whose every caption of both windows is "<prefix>:<key>", with its own unit and messages.
std::string LanguageFileText(const std::string& displayName, const std::string& prefix)
{
    // Without a display name the Language key is left out altogether, which is how the nameless
    // file gets an empty item in the language list.
    std::string text = displayName.empty() ? "[General]\n" : "[General]\nLanguage=" + displayName + "\n";
    text += "[DialogMain]\n";
    // Building the lines from the caption table keeps the file complete when a caption is added to
    // the table. For the prefix "ru" the help button gets "IDC_BUTTON_HELP=ru:IDC_BUTTON_HELP".
    for (const CaptionKey& caption : kMainCaptions)
        text += std::string(caption.key) + "=" + prefix + ":" + std::string(caption.key) + "\n";
    // These texts do not follow the "<prefix>:<key>" form; the tests compare them literally, as
    // "ru name", "ru no" and "ruKB".
    text += "STRING_LIST_COLUMN0=" + prefix + " name\nSTRING_LIST_COLUMN1=" + prefix + " no\n";
    text += "IDS_STRING_KB=" + prefix + "KB\n";
    text += "[DialogOptions]\n";
    for (const CaptionKey& caption : kOptionsCaptions)
        text += std::string(caption.key) + "=" + prefix + ":" + std::string(caption.key) + "\n";
    // The two refusals of the close step, told apart as "ru empty" and "ru bad".
    text += "STRING_EMPTY_BACK_ADDON=" + prefix + " empty\nSTRING_BAD_BACK_ADDON=" + prefix + " bad\n";
    return text;
}

// A main window of fakes after its first start, with three language files, and the dialog's controls.
class OptionsDialogTest : public ::testing::Test {
protected:
    OptionsDialogTest()
    {
        // The base name of each file is what the Language setting stores, while the Language key
        // inside is what the list shows. The nameless file has no such key, and Upper.INI is there
        // to be left out of the list because of its extension.
        m_window.folder.folder.Write("languages/russian.ini", LanguageFileText("Russian", "ru"));
        m_window.folder.folder.Write("languages/nameless.ini", LanguageFileText("", "nn"));
        m_window.folder.folder.Write("languages/Upper.INI", LanguageFileText("Upper", "up"));
    }

    MainWindowTexts MainTexts() { return m_window.Texts(); }
    // Returned by value, yet a write through it reaches the stored settings, so General and the
    // next Open see it.
    SettingsStore Settings() const { return m_window.state.settings(); }
    std::string General(const char* key) const { return m_window.General(key); }

    // Opens the dialog on the current settings.
    OptionsDialog& Open()
    {
        // A second call destroys the earlier dialog and builds a new one on the same controls, so
        // loops can reopen it. The controls keep their old states until OnInitDialog sets them
        // from the settings.
        m_dialog.emplace(m_window.state, m_options, m_prompts);
        m_dialog->OnInitDialog();
        return *m_dialog;
    }
    // The user clicks a check box: its state flips, then the handler runs.
    void Toggle(int id)
    {
        // The flip has to come first, since the handler stores the state it finds in the control.
        m_options.SetCheck(id, !m_options.IsChecked(id));
        m_dialog->OnClick(id);
    }
    // The user picks a radio button of the addon group.
    void Pick(int id)
    {
        // Sets all three radios, so that exactly the picked one is checked whatever was checked
        // before.
        for (int radio : {IDC_PREFIX2, IDC_SUFFIX2, IDC_NONE2})
            m_options.SetCheck(radio, radio == id);
        m_dialog->OnClick(id);
    }
    void Select(int id, int index)
    {
        m_options.SetComboSelection(id, index);
        m_dialog->OnSelect(id);
    }
    // Looks a row up by base name so that the tests do not depend on the order of the language
    // files. Gives -1 when no row has the name; the empty name finds the English row.
    int LanguageRowOf(const std::string& baseName) const
    {
        const auto& rows = m_dialog->LanguageRows();
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].baseName == baseName)
                return int(row);
        return -1;
    }

    // Compares each control with its expected caption, for either window. An empty prefix stands
    // for the built-in texts, "ru" for the captions that LanguageFileText wrote.
    void ExpectCaptions(const MemoryControls& controls, std::span<const CaptionKey> captions, const std::string& prefix)
    {
        for (const CaptionKey& caption : captions) {
            SCOPED_TRACE(caption.key);
            EXPECT_EQ(controls.GetText(caption.controlId),
                prefix.empty() ? std::string(BuiltinText(caption.number)) : prefix + ":" + std::string(caption.key));
        }
    }

    // The dialog works on the three members above it, so it is declared last and therefore
    // destroyed first.
    FakeMainWindow m_window;
    MemoryControls m_options;
    FakeUserPrompts m_prompts;
    // Empty until Open, which lets a test write settings beforehand. Toggle, Pick, Select and
    // LanguageRowOf need an opened dialog.
    std::optional<OptionsDialog> m_dialog;
};

TEST_F(OptionsDialogTest, FreshSettingsOpenWithTheDefaults)
{
    Open();
    for (int id : {IDC_CHECK_OPEN_CONVERTED, IDC_CHECK_OPEN_INSERTED, IDC_CHECK_OUTPUT_DESKTOP,
             IDC_CHECK_RECOGNIZE_ST_FILENAMES, IDC_NONE2, IDC_CHECK_ASK_REPLACE})
        EXPECT_TRUE(m_options.IsChecked(id)) << id;
    EXPECT_EQ(m_options.GetText(IDC_CHECK_ASK_REPLACE), "Ask before replacing an output");
    for (int id : {IDC_CHECK_CUSTOM_FILENAME, IDC_CHECK_DPI, IDC_CHECK_FIT_TO_PAGE, IDC_PREFIX2, IDC_SUFFIX2})
        EXPECT_FALSE(m_options.IsChecked(id)) << id;
    EXPECT_EQ(m_options.GetText(IDC_CHECK_FIT_TO_PAGE), "Fit pics to pages");
    EXPECT_EQ(m_options.GetText(IDC_STATIC_LANGUAGE), "Interface language:");
    EXPECT_EQ(m_options.GetText(IDC_EDIT_OUT_SUFFIX), "out");
    EXPECT_EQ(m_options.GetText(IDC_EDIT_FILE_ADDON2), "b");
    // The custom filename box starts unchecked, so the whole group is off, the edit field with its
    // "b" included.
    for (int id : kBackgroundGroup)
        EXPECT_FALSE(m_options.IsEnabled(id)) << id;
    EXPECT_FALSE(m_options.IsEnabled(IDC_COMBO_DPI));
    EXPECT_EQ(m_options.GetComboItems(IDC_COMBO_DPI),
        (std::vector<std::string> {"100", "150", "200", "300", "400", "500", "600", "1200"}));
    EXPECT_EQ(m_options.GetComboSelection(IDC_COMBO_DPI), 0);
    EXPECT_EQ(m_options.GetComboSelection(IDC_COMBO_LANGUAGE), 0);
    EXPECT_EQ(m_options.GetComboItems(IDC_COMBO_LANGUAGE).at(0), "English");
    ExpectCaptions(m_options, kOptionsCaptions, "");
    EXPECT_EQ(m_options.GetText(IDD_DIALOG_OPTIONS), "Options");
    EXPECT_EQ(m_options.GetText(IDC_CHECK_OPEN_INSERTED), "Open DjVu-file after inserting");
    // Opening stores what it shows, and nothing the user has not touched changes.
    EXPECT_EQ(General("CheckCustomFilename"), "0");
    EXPECT_EQ(General("m_addon2"), "3");
    // The list already shows 100, but no resolution is stored until the user checks the box or
    // picks a row.
    EXPECT_EQ(General("Dpi"), "");
}

TEST_F(OptionsDialogTest, StoredValuesAreShown)
{
    // Each value written here differs from its default, so a control that ignored its setting
    // would be noticed.
    const SettingsStore settings = Settings();
    for (const char* key : {"CheckOpenConverted", "CheckOpenInserted", "CheckOutputDesktop",
             "CheckRecognizeSTFilenames", "CheckAskReplace"})
        settings.WriteInt(kSectionGeneral, key, 0);
    settings.WriteString(kSectionGeneral, "EditOutSuffix", "new");
    settings.WriteInt(kSectionGeneral, "CheckCustomFilename", 1);
    // Positions count from 1: prefix is 1, suffix 2 and none 3.
    settings.WriteInt(kSectionGeneral, "m_addon2", 2);
    settings.WriteString(kSectionGeneral, "EditFileAddon2", "bg");
    settings.WriteInt(kSectionGeneral, "CheckDpi", 1);
    // The list has eight resolutions counted from 0, so 7 is the last one, 1200.
    settings.WriteInt(kSectionGeneral, "ComboDpi", 7);
    settings.WriteInt(kSectionGeneral, "CheckFitToPage", 1);
    Open();
    EXPECT_TRUE(m_options.IsChecked(IDC_CHECK_FIT_TO_PAGE));
    for (int id : {IDC_CHECK_OPEN_CONVERTED, IDC_CHECK_OPEN_INSERTED, IDC_CHECK_OUTPUT_DESKTOP,
             IDC_CHECK_RECOGNIZE_ST_FILENAMES, IDC_PREFIX2, IDC_NONE2, IDC_CHECK_ASK_REPLACE})
        EXPECT_FALSE(m_options.IsChecked(id)) << id;
    EXPECT_TRUE(m_options.IsChecked(IDC_SUFFIX2));
    EXPECT_TRUE(m_options.IsChecked(IDC_CHECK_CUSTOM_FILENAME));
    for (int id : kBackgroundGroup)
        EXPECT_TRUE(m_options.IsEnabled(id)) << id;
    EXPECT_EQ(m_options.GetText(IDC_EDIT_OUT_SUFFIX), "new");
    EXPECT_EQ(m_options.GetText(IDC_EDIT_FILE_ADDON2), "bg");
    EXPECT_TRUE(m_options.IsEnabled(IDC_COMBO_DPI));
    EXPECT_EQ(m_options.GetComboSelection(IDC_COMBO_DPI), 7);
}

TEST_F(OptionsDialogTest, AnAddonPositionOutsideTheRadiosChecksNone)
{
    Settings().WriteInt(kSectionGeneral, "m_addon2", 7);
    Settings().WriteInt(kSectionGeneral, "CheckCustomFilename", 1);
    Open();
    for (int id : {IDC_PREFIX2, IDC_SUFFIX2, IDC_NONE2})
        EXPECT_FALSE(m_options.IsChecked(id)) << id;
    // Only the checked "none" radio keeps the field off. With the box on and no radio checked, the
    // field is enabled.
    EXPECT_TRUE(m_options.IsEnabled(IDC_EDIT_FILE_ADDON2));
    // Opening shows no radio for the unknown position but leaves the stored 7 as it was.
    EXPECT_EQ(General("m_addon2"), "7");
}

TEST_F(OptionsDialogTest, EachCheckBoxStoresItsStateAtOnce)
{
    const std::array<std::pair<int, const char*>, 9> boxes = {{
        {IDC_CHECK_OPEN_CONVERTED, "CheckOpenConverted"},
        {IDC_CHECK_OPEN_INSERTED, "CheckOpenInserted"},
        {IDC_CHECK_OUTPUT_DESKTOP, "CheckOutputDesktop"},
        {IDC_CHECK_RECOGNIZE_ST_FILENAMES, "CheckRecognizeSTFilenames"},
        {IDC_CHECK_CUSTOM_FILENAME, "CheckCustomFilename"},
        {IDC_CHECK_DPI, "CheckDpi"},
        {IDC_CHECK_FIT_TO_PAGE, "CheckFitToPage"},
        {IDC_CHECK_ASK_REPLACE, "CheckAskReplace"},
        {IDC_CHECK_FIND_PAGES, "CheckFindPages"},
    }};
    Open();
    for (const auto& [id, key] : boxes) {
        SCOPED_TRACE(key);
        // Some boxes start checked and others do not, so the expectation follows from the state
        // found. The ask-before-replacing box starts checked and must store "0" and then "1".
        const bool before = m_options.IsChecked(id);
        Toggle(id);
        EXPECT_EQ(General(key), before ? "0" : "1");
        Toggle(id);
        EXPECT_EQ(General(key), before ? "1" : "0");
    }
}

TEST_F(OptionsDialogTest, CustomFilenameWithNoneKeepsTheAddonFieldDisabled)
{
    Open();
    Toggle(IDC_CHECK_CUSTOM_FILENAME);
    EXPECT_EQ(General("CheckCustomFilename"), "1");
    // "None" is the starting position, so switching the group on enables its members except the
    // edit field.
    for (int id : kBackgroundGroup)
        EXPECT_EQ(m_options.IsEnabled(id), id != IDC_EDIT_FILE_ADDON2) << id;
    EXPECT_EQ(General("m_addon2"), "3");

    Pick(IDC_PREFIX2);
    EXPECT_TRUE(m_options.IsEnabled(IDC_EDIT_FILE_ADDON2));
    EXPECT_EQ(General("m_addon2"), "1");
    Pick(IDC_SUFFIX2);
    EXPECT_TRUE(m_options.IsEnabled(IDC_EDIT_FILE_ADDON2));
    EXPECT_EQ(General("m_addon2"), "2");
    Pick(IDC_NONE2);
    EXPECT_FALSE(m_options.IsEnabled(IDC_EDIT_FILE_ADDON2));
    EXPECT_EQ(General("m_addon2"), "3");

    // Prefix is picked before switching off so that the stored 1 differs from the default 3; a
    // reset of the position would show.
    Pick(IDC_PREFIX2);
    Toggle(IDC_CHECK_CUSTOM_FILENAME);  // off again: the whole group follows, the position stays
    EXPECT_EQ(General("CheckCustomFilename"), "0");
    for (int id : kBackgroundGroup)
        EXPECT_FALSE(m_options.IsEnabled(id)) << id;
    EXPECT_EQ(General("m_addon2"), "1");
}

TEST_F(OptionsDialogTest, ARadioButtonClickedWhileUncheckedChangesNothing)
{
    Settings().WriteInt(kSectionGeneral, "m_addon2", 2);
    Open();
    // Calls the handler directly instead of using Pick, so the suffix radio stays checked. The
    // handler must look at the state of the clicked radio, or it would store 1 here.
    m_dialog->OnClick(IDC_PREFIX2);  // a click that did not check it
    EXPECT_EQ(General("m_addon2"), "2");
}

TEST_F(OptionsDialogTest, TheFirstDpiCheckStoresTheFirstResolution)
{
    Open();
    // Checking the box also stores the shown row and its resolution, which makes the untouched
    // first row count as chosen.
    Toggle(IDC_CHECK_DPI);
    EXPECT_EQ(General("CheckDpi"), "1");
    EXPECT_EQ(General("ComboDpi"), "0");
    EXPECT_EQ(General("Dpi"), "100");
    EXPECT_TRUE(m_options.IsEnabled(IDC_COMBO_DPI));

    Select(IDC_COMBO_DPI, 7);
    EXPECT_EQ(General("ComboDpi"), "7");
    EXPECT_EQ(General("Dpi"), "1200");

    // Switching off disables the list but keeps the chosen resolution, so 1200 is still stored
    // afterwards.
    Toggle(IDC_CHECK_DPI);
    EXPECT_EQ(General("CheckDpi"), "0");
    EXPECT_FALSE(m_options.IsEnabled(IDC_COMBO_DPI));
    EXPECT_EQ(General("Dpi"), "1200");
}

TEST_F(OptionsDialogTest, AStoredResolutionIndexOutsideTheListSelectsNothingAndStoresNoResolution)
{
    // Valid rows are 0 to 7, so 8 is the first one past the end, 12 lies further out and -1 lies
    // below.
    for (const char* stored : {"8", "-1", "12"}) {
        SCOPED_TRACE(stored);
        Settings().WriteString(kSectionGeneral, "ComboDpi", stored);
        // A resolution that is not in the list is planted first, so the empty value found later
        // proves that the click overwrote it.
        Settings().WriteString(kSectionGeneral, "Dpi", "73");
        // The round before left the box checked. It has to start unchecked again, or the toggle
        // would switch it off.
        Settings().WriteInt(kSectionGeneral, "CheckDpi", 0);
        Open();
        EXPECT_EQ(m_options.GetComboSelection(IDC_COMBO_DPI), -1);
        Toggle(IDC_CHECK_DPI);
        EXPECT_EQ(General("Dpi"), "");
        EXPECT_EQ(General("ComboDpi"), stored);
    }
}

// One attempt to close: the texts typed into the two edit fields and the message that should
// follow.
struct CloseCase {
    const char* suffix;
    const char* addon;
    const char* message;  // empty: the dialog may end
};

TEST_F(OptionsDialogTest, TheCloseStepStoresTheSuffixAndChecksTheAddon)
{
    // An addon has to begin with an ASCII letter; digits may follow, as in "Ab12". A digit, a
    // dash, a space and a Cyrillic letter in first place all get the same message, and an empty
    // field has its own. The suffix may be empty.
    const CloseCase cases[] = {
        {"new", "c", ""},
        {"", "Ab12", ""},
        {"x", "zZ", ""},
        {"sfx", "1b", "The background filename addon is a digit - not a string."},
        {"sfx", "-b", "The background filename addon is a digit - not a string."},
        {"sfx", " b", "The background filename addon is a digit - not a string."},
        {"sfx", "\xd0\xb1", "The background filename addon is a digit - not a string."},  // a Cyrillic letter
        {"", "", "The background filename addon field is empty."},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + "|" + c.addon);
        // An accepted case stores its addon, so the setting is put back each round. Finding "b"
        // after a refusal then shows that the refused text was not stored.
        Settings().WriteString(kSectionGeneral, "EditFileAddon2", "b");
        m_prompts.messages.clear();
        Open();
        m_options.SetText(IDC_EDIT_OUT_SUFFIX, c.suffix);
        m_options.SetText(IDC_EDIT_FILE_ADDON2, c.addon);
        const bool ends = m_dialog->OnClose();
        EXPECT_EQ(General("EditOutSuffix"), c.suffix);  // whatever the addon
        if (*c.message == '\0') {
            EXPECT_TRUE(ends);
            EXPECT_TRUE(m_prompts.messages.empty());
            EXPECT_EQ(General("EditFileAddon2"), c.addon);
        } else {
            EXPECT_FALSE(ends);
            EXPECT_EQ(m_prompts.messages, std::vector<std::string> {c.message});
            EXPECT_EQ(General("EditFileAddon2"), "b");
        }
    }
}

TEST_F(OptionsDialogTest, TheCloseStepChecksADisabledAddonTooAndSpeaksTheLanguageInUse)
{
    // Stores the name and applies the language too, since opening reads the setting while the
    // messages come from the language in use.
    Settings().WriteString(kSectionGeneral, "Language", "russian");
    ApplyStartLanguage("russian", m_window.folder.paths.languagesFolder, MainTexts());
    Open();
    // With an enabled field the test would say nothing about disabled ones, so it stops here.
    ASSERT_FALSE(m_options.IsEnabled(IDC_EDIT_FILE_ADDON2));
    m_options.SetText(IDC_EDIT_FILE_ADDON2, "");
    EXPECT_FALSE(m_dialog->OnClose());
    m_options.SetText(IDC_EDIT_FILE_ADDON2, "9");
    EXPECT_FALSE(m_dialog->OnClose());
    EXPECT_EQ(m_prompts.messages, (std::vector<std::string> {"ru empty", "ru bad"}));
}

TEST_F(OptionsDialogTest, TheLanguageListShowsEnglishAndEveryLanguageFile)
{
    Open();
    const auto& rows = m_dialog->LanguageRows();
    ASSERT_EQ(rows.size(), 3u);  // Upper.INI is not a language file
    EXPECT_EQ(rows[0].baseName, "");
    EXPECT_EQ(rows[0].path, "");
    std::vector<std::string> items = m_options.GetComboItems(IDC_COMBO_LANGUAGE);
    // Items and rows run in parallel: an index found in the rows is also the item's index in the
    // list.
    ASSERT_EQ(items.size(), rows.size());
    EXPECT_EQ(items[0], "English");
    EXPECT_EQ(items[std::size_t(LanguageRowOf("russian"))], "Russian");
    EXPECT_EQ(items[std::size_t(LanguageRowOf("nameless"))], "");  // no Language: an empty item
}

TEST_F(OptionsDialogTest, TheSelectedLanguageIsTheRowOfExactlyTheStoredName)
{
    // Only an exact base name selects its file. "Russian" is the display name and differs in case,
    // "english" has no file and "Upper" is not listed, so each of them falls to row 0, as the
    // empty name does.
    const std::pair<const char*, const char*> cases[]
        = {{"russian", "russian"}, {"nameless", "nameless"}, {"Russian", ""}, {"english", ""}, {"", ""}, {"Upper", ""}};
    for (const auto& [stored, baseName] : cases) {
        SCOPED_TRACE(stored);
        Settings().WriteString(kSectionGeneral, "Language", stored);
        Open();
        EXPECT_EQ(m_dialog->SelectedLanguageRow(), LanguageRowOf(baseName));
        EXPECT_EQ(m_options.GetComboSelection(IDC_COMBO_LANGUAGE), LanguageRowOf(baseName));
    }
}

TEST_F(OptionsDialogTest, OpeningWithALanguageFileInUseTakesTheDialogTextsFromIt)
{
    // The Language setting is left alone here, so the captions can only come from the language
    // that was applied.
    ApplyStartLanguage("russian", m_window.folder.paths.languagesFolder, MainTexts());
    Open();
    ExpectCaptions(m_options, kOptionsCaptions, "ru");
}

TEST_F(OptionsDialogTest, ALanguageChangeAppliesAtOnceToBothWindowsAndBack)
{
    m_window.state.files.Append({"page.sep.jpg", "/scans/page.sep.jpg"});
    // The size report needs an existing pic to have a size with a unit in it; 3072 bytes are 3
    // times 1024.
    const std::string pic = m_window.folder.folder.Write("tmp/images/page.sep.djvu", std::string(3072, 'x'));
    // Makes sure that the file just written is the one the page's entry leads to; otherwise the
    // report would not measure it.
    ASSERT_EQ(PicPathsOf(m_window.state.paths, m_window.state.files.entries()), std::vector<std::string> {pic});
    UpdateSizeReport(m_window.state);
    // Kept to compare with the report after the change back to English.
    const std::string englishReport = m_window.controls.GetText(ids::IDC_STATIC_SIZE);
    ASSERT_NE(englishReport.find("KB"), std::string::npos);
    Open();

    Select(IDC_COMBO_LANGUAGE, LanguageRowOf("russian"));
    EXPECT_EQ(General("Language"), "russian");
    EXPECT_EQ(m_window.state.language.languageFilePath, m_window.folder.paths.languagesFolder + "russian.ini");
    ExpectCaptions(m_window.controls, kMainCaptions, "ru");
    ExpectCaptions(m_options, kOptionsCaptions, "ru");
    EXPECT_EQ(m_window.rows.columnCaptions, (std::vector<std::string> {"ru name", "ru no"}));
    // The test does not update the report itself, so a text in the new language shows that the
    // language change did.
    EXPECT_EQ(m_window.controls.GetText(ids::IDC_STATIC_SIZE), SizeReportText({pic}, m_window.state.language));
    EXPECT_NE(m_window.controls.GetText(ids::IDC_STATIC_SIZE).find("ruKB"), std::string::npos);
    EXPECT_EQ(m_dialog->SelectedLanguageRow(), LanguageRowOf("russian"));

    Select(IDC_COMBO_LANGUAGE, 0);
    // Choosing the English row stores an empty name, not "english".
    EXPECT_EQ(General("Language"), "");
    EXPECT_EQ(m_window.state.language.languageFilePath, "");
    ExpectCaptions(m_window.controls, kMainCaptions, "");
    ExpectCaptions(m_options, kOptionsCaptions, "");
    EXPECT_EQ(m_window.rows.columnCaptions, (std::vector<std::string> {"Filename", "#"}));
    EXPECT_EQ(m_window.controls.GetText(ids::IDC_STATIC_SIZE), englishReport);
    // Besides the captions, the message texts and the kept texts must also return to the built-in
    // ones.
    EXPECT_EQ(m_window.state.language.LocalizedText(texts::STRING_CANCEL), "Cancel");
    EXPECT_EQ(m_window.state.kept.Get(texts::STRING_LIST_COLUMN0), "Filename");
}

TEST_F(OptionsDialogTest, ChoosingTheSelectedLanguageAgainAppliesItAgain)
{
    Settings().WriteString(kSectionGeneral, "Language", "russian");
    ApplyStartLanguage("russian", m_window.folder.paths.languagesFolder, MainTexts());
    Open();
    // Spoils two texts of the main window. Without this, a selection that did nothing because the
    // language was already in use would pass as well.
    m_window.controls.SetText(ids::IDC_BUTTON_HELP, "changed meanwhile");
    m_window.rows.columnCaptions = {"a", "b"};
    Select(IDC_COMBO_LANGUAGE, LanguageRowOf("russian"));
    EXPECT_EQ(m_window.controls.GetText(ids::IDC_BUTTON_HELP), "ru:IDC_BUTTON_HELP");
    EXPECT_EQ(m_window.rows.columnCaptions, (std::vector<std::string> {"ru name", "ru no"}));
}

TEST_F(OptionsDialogTest, ALanguageFileWithoutCaptionsGivesEmptyCaptions)
{
    // Has to be written before Open, which builds the language list.
    m_window.folder.folder.Write("languages/bare.ini", "[General]\nLanguage=Bare\n");
    Open();
    Select(IDC_COMBO_LANGUAGE, LanguageRowOf("bare"));
    EXPECT_EQ(General("Language"), "bare");
    // A key of this table that is absent from the file gives an empty caption, not the built-in
    // one. Captions with a fallback must stay out of the table, or this loop would expect them to
    // be empty.
    for (const CaptionKey& caption : kOptionsCaptions)
        EXPECT_EQ(m_options.GetText(caption.controlId), "") << caption.key;
    EXPECT_EQ(m_window.controls.GetText(ids::IDC_BUTTON_CONVERT), "");
    // A caption added since the first language files falls back to its built-in text.
    EXPECT_EQ(m_options.GetText(IDC_CHECK_FIT_TO_PAGE), "Fit pics to pages");
}

TEST_F(OptionsDialogTest, ASelectionOutsideTheRowsIsIgnored)
{
    Open();
    // -1 is what a list without a selection reports, and 9 lies past the three rows.
    Select(IDC_COMBO_LANGUAGE, -1);
    Select(IDC_COMBO_LANGUAGE, 9);
    // Choosing the English row would have stored an empty name, so the unchanged "english" shows
    // that neither call was taken for a choice.
    EXPECT_EQ(General("Language"), "english");
    EXPECT_EQ(m_window.controls.GetText(ids::IDC_BUTTON_CONVERT), "Convert");
}

}  // namespace
}  // namespace quillory
