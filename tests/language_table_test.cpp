/*
 * Pins how LanguageTable looks up texts and how KeptTexts holds on to them. Without a language
 * file a lookup gives the built-in English text. With one, LocalizedText gives what the file says,
 * or an empty string where the key is missing, while AddedText falls back to the built-in text.
 * KeptTexts takes its texts from a table at Load, so later edits of the file reach it only with
 * the next Load. The fixture writes a fresh Russian file for each test, so a test may delete or
 * overwrite it.
 */
#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

using testing::TempFolder;

class LanguageTableTest : public ::testing::Test {
protected:
    LanguageTableTest()
    {
        // STRING_OF stands in both sections with different values, so a lookup that ignored the
        // section would be noticed. LONG has 300 characters to run into the length limit.
        std::string text = "[General]\r\nLanguage=Русский\r\n"
                           "[DialogMain]\r\nSTRING_CANCEL=Отмена\r\nSTRING_OF=из\r\n"
                           "LONG="
            + std::string(300, 'x')
            + "\r\n"
              "[DialogOptions]\r\nSTRING_EMPTY_BACK_ADDON=Пусто\r\nSTRING_OF=options of\r\n";
        m_path = m_folder.Write("languages/russian.ini", text);
    }

    TempFolder m_folder;
    std::string m_path;
};

TEST_F(LanguageTableTest, WithoutALanguageFileEveryLookupIsBuiltin)
{
    LanguageTable language;
    EXPECT_EQ(language.LocalizedText(texts::STRING_CANCEL), "Cancel");
    EXPECT_EQ(language.LocalizedText(texts::STRING_INSERTION), "Insertion");
    EXPECT_EQ(language.LocalizedText(kSectionDialogOptions, "STRING_EMPTY_BACK_ADDON", 1214),
        "The background filename addon field is empty.");
    // The key does not matter for a built-in text, only its number.
    EXPECT_EQ(language.LocalizedText(kSectionDialogMain, "ANY_KEY", 1195), "Progress");
}

TEST_F(LanguageTableTest, WithALanguageFileEveryLookupReadsTheFile)
{
    LanguageTable language {m_path};
    // The expected text is a std::string because the cut value is built at run time: 253 of the
    // 300 characters written by the fixture. The key "string_of" in lower case still finds
    // STRING_OF, so the case of a key does not matter.
    const struct {
        const char* section;
        const char* key;
        int number;
        std::string text;
    } cases[] = {
        {kSectionDialogMain, "STRING_CANCEL", 1189, "Отмена"}, {kSectionDialogMain, "string_of", 1191, "из"},
        {kSectionDialogOptions, "STRING_OF", 1191, "options of"},
        {kSectionDialogOptions, "STRING_EMPTY_BACK_ADDON", 1214, "Пусто"},
        {kSectionDialogMain, "STRING_EMPTY_BACK_ADDON", 1214, ""},  // in the other section only
        {kSectionDialogMain, "STRING_PROGRESS", 1195, ""},  // missing: no built-in fallback
        {kSectionDialogMain, "LONG", 1195, std::string(253, 'x')},  // cut to 253 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(language.LocalizedText(c.section, c.key, c.number), c.text);
    }
    EXPECT_EQ(language.LocalizedText(texts::STRING_CANCEL), "Отмена");
}

TEST_F(LanguageTableTest, AnAddedTextFallsBackToTheBuiltinOneWhereTheFileLacksIt)
{
    // The placeholder %1 comes back unfilled; putting a name in its place is left to the caller.
    EXPECT_EQ(LanguageTable {}.AddedText(texts::STRING_RUN_IN_PROGRESS),
        "Another Quillory run is using %1. Try again when it has ended.");
    LanguageTable language {m_path};
    EXPECT_EQ(language.AddedText(texts::STRING_CANCEL), "Отмена");
    // The file has no such key, and LocalizedText would give an empty string here.
    EXPECT_EQ(language.AddedText(texts::STRING_FIT_SHAPE1), "The shape of the illustration");
    EXPECT_EQ(language.AddedText(texts::STRING_EMPTY_BACK_ADDON, kSectionDialogOptions), "Пусто");
    EXPECT_EQ(language.AddedText(texts::IDC_CHECK_FIT_TO_PAGE, kSectionDialogOptions), "Fit pics to pages");
}

TEST_F(LanguageTableTest, ADeletedLanguageFileGivesEmptyTexts)
{
    LanguageTable language {m_path};
    // The table still holds the path, so it does not return to the built-in texts. The empty
    // result also shows that the texts are not read ahead when the table is constructed.
    std::filesystem::remove(m_path);
    EXPECT_EQ(language.LocalizedText(texts::STRING_CANCEL), "");
}

TEST_F(LanguageTableTest, KeptTextsAreBuiltinUntilLoadedAndKeepTheirValueUntilTheNextLoad)
{
    KeptTexts kept;
    EXPECT_EQ(kept.Get(texts::STRING_CANCEL), "Cancel");

    LanguageTable language {m_path};
    kept.Load(language);
    EXPECT_EQ(kept.Get(texts::STRING_CANCEL), "Отмена");
    // Load follows LocalizedText, not AddedText: a key that the file lacks is kept as an empty
    // text.
    EXPECT_EQ(kept.Get(texts::STRING_LIST_COLUMN0), "");

    m_folder.Write("languages/russian.ini", "[DialogMain]\nSTRING_CANCEL=changed\n");
    EXPECT_EQ(kept.Get(texts::STRING_CANCEL), "Отмена");

    // An empty path turns the same table back to the built-in texts, but the kept ones change only
    // with the Load that follows.
    language.languageFilePath.clear();
    kept.Load(language);
    EXPECT_EQ(kept.Get(texts::STRING_CANCEL), "Cancel");
    EXPECT_EQ(kept.Get(texts::STRING_LIST_COLUMN0), "Filename");
    EXPECT_EQ(kept.Get(texts::STRING_NOT_NUMBER4), "is");
}

// The command line's words where the window's name a control: in every lookup of the built-in texts, kept or not,
// and only there (a language file is the window's).
TEST_F(LanguageTableTest, TheCommandLineNamesItsOptionsWhereTheWindowNamesItsControls)
{
    struct Case {
        TextKey text;
        std::string window;
        std::string commandLine;
    };
    // STRING_CANCEL is the counterexample: a text that names no control reads the same for both
    // front ends.
    const std::vector<Case> cases {
        {texts::STRING_MASK_NO_BOOK, "The pics are encoded without the pages' masks: no book is chosen (Source).",
            "The pics are encoded without the pages' masks: no book is given (--target BOOK)."},
        {texts::STRING_ADVICE_DEST, "Choose the output file with Dest.", "Give the output file with --output."},
        {texts::STRING_RANGE_NO_NUMBER,
            "The name \"%1\" holds no page number: type the number into the \"#\" cell of its row.",
            "The name \"%1\" holds no page number: give it one as FILE=PAGE on the command line."},
        {texts::STRING_CANCEL, "Cancel", "Cancel"},
    };
    const LanguageTable window;
    const LanguageTable commandLine {{}, FrontEnd::commandLine};
    // Constructing from a table loads the texts at once, so no call of Load is needed before Get.
    KeptTexts keptWindow(window);
    KeptTexts keptCommandLine(commandLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.key);
        EXPECT_EQ(window.LocalizedText(c.text), c.window);
        EXPECT_EQ(window.AddedText(c.text), c.window);
        EXPECT_EQ(keptWindow.Get(c.text), c.window);
        EXPECT_EQ(commandLine.LocalizedText(c.text), c.commandLine);
        EXPECT_EQ(commandLine.AddedText(c.text), c.commandLine);
        EXPECT_EQ(keptCommandLine.Get(c.text), c.commandLine);
    }
    // Once a file is set, its text is used whichever front end asks.
    const LanguageTable withFile {m_path, FrontEnd::commandLine};
    EXPECT_EQ(withFile.LocalizedText(texts::STRING_CANCEL), "Отмена");
}

}  // namespace
}  // namespace quillory
