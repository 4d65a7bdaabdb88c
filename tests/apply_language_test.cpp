/*
 * Checks what the captions, kept texts and list columns become when a language file or the
 * built-in texts are applied, at the start and later. The fixture writes language files to a
 * temporary folder, the tests apply them to in-memory controls, and helper loops compare whole
 * caption tables. With a file in use, a key it lacks reads as empty; with no file in use,
 * LocalizedText gives the built-in text.
 */
#include "i18n/ApplyLanguage.h"

#include "i18n/BuiltinTexts.h"
#include "i18n/CaptionKeys.h"

#include "fakes/FakeFileListView.h"
#include "platform/MemoryControls.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace quillory {
namespace {

using quillory::MemoryControls;
using testing::FakeFileListView;
using testing::TempFolder;

constexpr int kHelpButton = 1005;
// The dialog's title is read and set like a control's caption, under this id; its key in the
// language file is IDD_DIALOG_OPTIONS.
constexpr int kOptionsTitle = 134;

// A language file whose every caption is "<prefix>:<key>", except that it lacks the key `leftOut`.
std::string LanguageFileText(const std::string& prefix, const std::string& leftOut = {})
{
    // With the prefix "ru" the help button's line becomes "IDC_BUTTON_HELP=ru:IDC_BUTTON_HELP", so
    // a caption shows both its file and its key. leftOut affects the main captions only.
    std::string text = "[General]\nLanguage=" + prefix + "\n[DialogMain]\n";
    for (const CaptionKey& caption : kMainCaptions) {
        if (caption.key != leftOut)
            text += std::string(caption.key) + "=" + prefix + ":" + std::string(caption.key) + "\n";
    }
    // Just these four STRING_ keys are written. Tests rely on STRING_NEW_FOLDER and STRING_OF
    // being absent.
    text += "STRING_LIST_COLUMN0=" + prefix + " name\nSTRING_LIST_COLUMN1=" + prefix + " no\n";
    text += "STRING_CANCEL=" + prefix + " cancel\nSTRING_PROGRESS=" + prefix + " progress\n";
    text += "[DialogOptions]\n";
    for (const CaptionKey& caption : kOptionsCaptions)
        text += std::string(caption.key) + "=" + prefix + ":" + std::string(caption.key) + "\n";
    return text;
}

class ApplyLanguageTest : public ::testing::Test {
protected:
    ApplyLanguageTest()
        : m_languages(m_temp.str() + "languages/")
    {
        m_russian = m_temp.Write("languages/russian.ini", LanguageFileText("ru"));
        m_temp.Write("languages/nohelp.ini", LanguageFileText("nh", "IDC_BUTTON_HELP"));
        // The capitals in the extension matter: Start("German") must not find this file, which
        // holds only where the file system tells letter cases apart.
        m_temp.Write("languages/German.INI", LanguageFileText("de"));
    }

    // Calls made through this bundle change the fixture's own members, which the tests read
    // afterwards.
    MainWindowTexts Window() { return {m_language, m_kept, m_main, m_rows}; }
    void Start(const std::string& languageName) { ApplyStartLanguage(languageName, m_languages, Window()); }

    void ExpectCaptions(const MemoryControls& controls, std::span<const CaptionKey> captions, const std::string& prefix)
    {
        for (const CaptionKey& caption : captions) {
            SCOPED_TRACE(caption.key);
            EXPECT_EQ(controls.GetText(caption.controlId), prefix + ":" + std::string(caption.key));
        }
    }
    // Built-in texts are looked up by the caption's number, whereas a language file is searched by
    // its key.
    void ExpectBuiltinCaptions(const MemoryControls& controls, std::span<const CaptionKey> captions)
    {
        for (const CaptionKey& caption : captions) {
            SCOPED_TRACE(caption.key);
            EXPECT_EQ(controls.GetText(caption.controlId), BuiltinText(caption.number));
        }
    }
    void ExpectEmptyCaptions(const MemoryControls& controls, std::span<const CaptionKey> captions)
    {
        for (const CaptionKey& caption : captions) {
            SCOPED_TRACE(caption.key);
            // A control that was never set could read as empty too, so the touch is checked first.
            // A failed ASSERT leaves this helper, not the calling test.
            ASSERT_TRUE(controls.WasTouched(caption.controlId));  // set, to the empty text
            EXPECT_EQ(controls.GetText(caption.controlId), "");
        }
    }

    // Must stay above m_languages, whose initialiser in the constructor uses it.
    TempFolder m_temp;
    std::string m_languages;
    std::string m_russian;
    LanguageTable m_language;
    KeptTexts m_kept;
    MemoryControls m_main;
    MemoryControls m_options;
    FakeFileListView m_rows;
};

TEST_F(ApplyLanguageTest, EnglishAtStartGivesTheBuiltinTexts)
{
    // Both the lower-case name and the empty one select the built-in texts, without any file.
    for (const char* name : {"english", ""}) {
        SCOPED_TRACE(name);
        // Russian texts go in first, so that a built-in text found later can only have come from
        // Start.
        ApplyLanguageFile(m_russian, Window());
        Start(name);
        EXPECT_EQ(m_language.languageFilePath, "");
        ExpectBuiltinCaptions(m_main, kMainCaptions);
        EXPECT_EQ(m_main.GetText(kHelpButton), "Help");
        EXPECT_EQ(m_kept.Get(texts::STRING_CANCEL), "Cancel");
        EXPECT_EQ(m_language.LocalizedText(texts::STRING_INSERTION), "Insertion");
    }
}

TEST_F(ApplyLanguageTest, ALanguageFileAtStartGivesItsTexts)
{
    Start("russian");
    EXPECT_EQ(m_language.languageFilePath, m_russian);
    ExpectCaptions(m_main, kMainCaptions, "ru");
    EXPECT_EQ(m_kept.Get(texts::STRING_CANCEL), "ru cancel");
    EXPECT_EQ(m_kept.Get(texts::STRING_NEW_FOLDER), "");  // missing from the file
    EXPECT_EQ(m_language.LocalizedText(texts::STRING_PROGRESS), "ru progress");
    // With a file in use there is no fallback to the built-in text for a missing key.
    EXPECT_EQ(m_language.LocalizedText(texts::STRING_OF), "");
}

TEST_F(ApplyLanguageTest, ANameWithoutItsFileGivesEmptyCaptionsAndBuiltinLookups)
{
    // Names are matched with their letter case: "English" is not the built-in "english" but is
    // looked up as a file, and "Russian" does not find russian.ini.
    for (const char* name : {"English", "Russian", "German", "missing"}) {
        SCOPED_TRACE(name);
        // Fills the captions beforehand, so that finding them empty proves that Start cleared
        // them.
        ApplyBuiltinTexts(Window());
        Start(name);
        EXPECT_EQ(m_language.languageFilePath, "");
        ExpectEmptyCaptions(m_main, kMainCaptions);
        EXPECT_EQ(m_kept.Get(texts::STRING_CANCEL), "Cancel");
        EXPECT_EQ(m_language.LocalizedText(texts::STRING_PROGRESS), "Progress");
    }
}

// The same name gave empty captions in the test above, where English.ini did not exist. Once the
// file is there, it is used instead of the built-in English.
TEST_F(ApplyLanguageTest, ACapitalisedNameFindsItsOwnFile)
{
    std::string path = m_temp.Write("languages/English.ini", LanguageFileText("en"));
    Start("English");
    EXPECT_EQ(m_language.languageFilePath, path);
    ExpectCaptions(m_main, kMainCaptions, "en");
}

TEST_F(ApplyLanguageTest, AKeyMissingFromTheFileGivesAnEmptyCaption)
{
    Start("nohelp");
    EXPECT_EQ(m_main.GetText(kHelpButton), "");
    // One missing key empties its own caption only; the others still come from the file.
    for (const CaptionKey& caption : kMainCaptions) {
        if (caption.controlId != kHelpButton) {
            EXPECT_EQ(m_main.GetText(caption.controlId), "nh:" + std::string(caption.key));
        }
    }
}

TEST_F(ApplyLanguageTest, ColumnCaptionsFollowOnlyWhenTheColumnsExist)
{
    Start("russian");  // the columns are created after the start
    EXPECT_FALSE(m_rows.HasColumns());

    // Giving the fake its captions stands for creating the columns. The file has to be applied
    // again, since the first pass had no columns to rename.
    m_rows.columnCaptions = {"Filename", "#"};
    ApplyLanguageFile(m_russian, Window());
    EXPECT_EQ(m_rows.columnCaptions, (std::vector<std::string> {"ru name", "ru no"}));
}

TEST_F(ApplyLanguageTest, SwitchingBackToEnglishGivesBuiltinTextsAtOnce)
{
    m_rows.columnCaptions = {"Filename", "#"};
    ApplyLanguageFile(m_russian, Window());
    // The options dialog takes its file from m_language, so the main window's language must have
    // been applied before.
    ApplyOptionsLanguageFile(m_language, m_options);
    ExpectCaptions(m_options, kOptionsCaptions, "ru");
    EXPECT_EQ(m_options.GetText(kOptionsTitle), "ru:IDD_DIALOG_OPTIONS");

    // The main window and the options dialog are reset by separate calls; neither call stands in
    // for the other.
    ApplyBuiltinTexts(Window());
    ApplyOptionsBuiltinTexts(m_options);
    EXPECT_EQ(m_language.languageFilePath, "");
    EXPECT_EQ(m_language.LocalizedText(texts::STRING_PROGRESS), "Progress");
    EXPECT_EQ(m_kept.Get(texts::STRING_CANCEL), "Cancel");
    EXPECT_EQ(m_rows.columnCaptions, (std::vector<std::string> {"Filename", "#"}));
    ExpectBuiltinCaptions(m_main, kMainCaptions);
    ExpectBuiltinCaptions(m_options, kOptionsCaptions);
    EXPECT_EQ(m_options.GetText(kOptionsTitle), "Options");
    // 1129 is a control id here, not the number of a built-in text.
    EXPECT_EQ(m_options.GetText(1129), "Open DjVu-file after inserting");
}

TEST_F(ApplyLanguageTest, OptionsCaptionsReadTheFileInUseOnly)
{
    // The path is set directly, without applying the file to the main window. As the file has no
    // [DialogOptions] section, each options caption is set to empty rather than to its built-in
    // text.
    m_language.languageFilePath = m_temp.Write("languages/nooptions.ini", "[DialogMain]\nIDC_BUTTON_HELP=?\n");
    ApplyOptionsLanguageFile(m_language, m_options);
    ExpectEmptyCaptions(m_options, kOptionsCaptions);
    for (const CaptionKey& caption : kMainCaptions)
        EXPECT_FALSE(m_main.WasTouched(caption.controlId)) << caption.key;
}

}  // namespace
}  // namespace quillory
