/*
 * Checks the logic behind the file list without a widget: what a row shows and when it is bold,
 * how the two columns share the width, how a long name is shortened, and what becomes of a typed
 * cell text. The fixture fills the window state with seven files and builds their rows, and its
 * tests call the handlers on that state and read back the fake rows and prompts. The other tests
 * call pure functions with tables of cases.
 */
#include "window/FileListRows.h"

#include "convert/ConversionParameters.h"
#include "filelist/ListRows.h"
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

// Every character (a UTF-8 sequence counts once) is 10 pixels wide.
int TenPerCharacter(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted. The two bytes of a
    // Cyrillic letter thus make 10 pixels, and so do the three of the ellipsis.
    int characters = 0;
    for (char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return 10 * characters;
}

class FileListRowsTest : public testing::MainWindowFixture {
protected:
    // The order matters: the tests address p012.sep.tif as row 6, with the label "7.
    // p012.sep.tif" and the number "12".
    FileListRowsTest()
    {
        List({"a.sep.tif", "b.sep.tif", "c.sep.tif", "d.sep.tif", "e.sep.tif", "f.sep.tif", "p012.sep.tif"});
        RebuildRows(state.files, rows, Settings());
    }
};

// The drawing text is the label with one more character, 1 for bold and 0 for normal. A value
// ending in 1 gives the mark 0, as does no value; one ending in 0 or x gives 1. Rows outside the
// list give an empty text with no mark.
TEST_F(FileListRowsTest, TheDrawingTextMarksOwnParametersInForce)
{
    struct Case {
        const char* value;
        const char* drawingText;
    };
    for (const Case& c : {Case {"", "7.  p012.sep.tif0"}, Case {"1:1:5:25:0", "7.  p012.sep.tif1"},
             Case {"1:1:5:25:1", "7.  p012.sep.tif0"}, Case {"1:1:5:25:x", "7.  p012.sep.tif1"}}) {
        SetCurrent("p012.sep.tif", c.value);
        EXPECT_EQ(DrawingText(state, 6), c.drawingText) << c.value;
    }
    EXPECT_EQ(DrawingText(state, 7), "");
    EXPECT_EQ(DrawingText(state, -1), "");
}

// The look is made from the file entries, so a changed label in the row does not reach the screen.
TEST_F(FileListRowsTest, TheNameCellShowsTheEntryWhateverTheRowStores)
{
    rows.rows[0].label = "edited";
    EXPECT_EQ(RowLookOf(state, 0).text, "1.  a.sep.tif");
}

// The look is worked out from the state whenever it is asked for, so clearing the parameters is
// enough to end the bold. The handler still has to ask for a redraw, and asks once.
TEST_F(FileListRowsTest, ABoldRowIsDrawnNormalAfterClearAtItsNextPaint)
{
    SetCurrent("b.sep.tif", "0:1:3:20:0");
    EXPECT_TRUE(RowLookOf(state, 1).bold);
    EXPECT_FALSE(RowLookOf(state, 0).bold);

    rows.SelectRow(1);
    OnClearPerFile(state);

    EXPECT_EQ(rows.fullRedraws, 1);
    EXPECT_FALSE(RowLookOf(state, 1).bold);
}

// The last character is cut off whatever it is, and just a 1 makes the row bold. An empty text has
// nothing to cut.
TEST(RowLook, TheMarkIsTheLastCharacter)
{
    struct Case {
        const char* drawingText;
        const char* text;
        bool bold;
    };
    for (const Case& c : {Case {"1.  a.tif1", "1.  a.tif", true}, Case {"1.  a.tif0", "1.  a.tif", false},
             Case {"1.  a.tifx", "1.  a.tif", false}, Case {"", "", false}, Case {"1", "", true}}) {
        RowLook look = RowLookOf(c.drawingText);
        EXPECT_EQ(look.text, c.text) << c.drawingText;
        EXPECT_EQ(look.bold, c.bold) << c.drawingText;
    }
}

// The number gets the smaller of its need and half the client width, and the name the rest: of 100
// pixels with a need of 80 both get 50. A width below zero counts as zero, so no column becomes
// negative.
TEST(ListColumnWidths, TheNumberGetsWhatItNeedsUpToHalf)
{
    struct Case {
        int client, numberNeed, name, number;
    };
    for (const Case& c : {Case {168, 36, 132, 36}, Case {168, 48, 120, 48}, Case {100, 80, 50, 50}, Case {4, 10, 2, 2},
             Case {0, 10, 0, 0}, Case {-3, 10, 0, 0}}) {
        ColumnWidths widths = ListColumnWidths(c.client, c.numberNeed);
        EXPECT_EQ(widths.name, c.name) << c.client << " " << c.numberNeed;
        EXPECT_EQ(widths.number, c.number) << c.client << " " << c.numberNeed;
    }
}

TEST(FitText, KeepsThePageDigitsAndTheExtensionWithAnEllipsisBetween)
{
    struct Case {
        const char* text;
        int width;
        const char* fitted;
    };
    // At 10 pixels a character the first name needs 160. At 130 the row number, "p012", the
    // ellipsis and ".tif" fill the 13 places exactly; at 120 the "p" has to go, and the digits
    // stay. A result can be wider than asked: at a width of 5 one character and the ellipsis still
    // remain.
    const Case cases[] = {
        {"7.  p012.sep.tif", 160, "7.  p012.sep.tif"},  // fits exactly
        {"7.  p012.sep.tif", 159, "7.  p012.s\u2026.tif"},  // what lies between the digits and the extension goes first
        {"7.  p012.sep.tif", 130, "7.  p012\u2026.tif"},
        {"7.  p012.sep.tif", 120, "7.  012\u2026.tif"},  // then the start before the digits
        {"7.  0007_the_frontispiece_with_its_long_caption_p007.sep.tif", 300,
            "7.  0007_the_front\u2026007.sep.tif"},  // Scan Tailor's number at the end is the page
        {"1985.  p1985.sep.png", 170, "1985.  p1985\u2026.png"},  // the row's number stays whole
        {"1985.  p1985.sep.png", 160, "1985.  1985\u2026.png"},
        {"12.  scan 0042 of the book.tiff", 230, "12.  scan 0042 of\u2026.tiff"},
        {"12.  scan 0042 of the book.tiff", 160, "12.  \u20260042\u2026.tiff"},
        // Too narrow for the digits and the extension: the digits; narrower still, the start of the name and its
        // extension, as far as they fit.
        {"7.  p012.sep.tif", 100, "7.  p012\u2026"},
        {"1985.  p1985.sep.png", 150, "1985.  p1985\u2026"},
        {"1985.  p1985.sep.png", 120, "1985.  1985\u2026"},
        {"7.  p012.sep.tif", 80, "7.  012\u2026"},
        {"7.  p012.sep.tif", 70, "7.  p\u2026f"},
        {"1985.  p1985.sep.png", 90, "1985.  p\u2026"},
        {"1985.  p1985.sep.png", 70, "1985\u2026"},  // no character of the name fits after the number
        {"7.  p012.sep.tif", 5, "7\u2026"},  // not even one character fits: one all the same
        {"", 0, ""},
        {"x", 5, "x\u2026"},
        {"3.  Книга.sep.tif", 100, "3.  Кни\u2026if"},  // no digits: the start and the extension; whole characters only
        {"3.  Книга12.sep.tif", 130, "3.  К\u202612\u2026.tif"},
        {"Книга", 45, "Кн\u2026а"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitText(c.text, c.width, TenPerCharacter), c.fitted) << c.text << " in " << c.width;
}

// Text that starts as a number below zero is ignored silently, even with blanks before it or
// letters after it. "-0" is not below zero and counts as not numeric, as do a plus sign and a
// leading blank. Twenty digits are accepted, though a 64-bit integer could not hold them.
TEST(CellEditOf, DigitsOnlyAreAccepted)
{
    struct Case {
        const char* text;
        CellEdit outcome;
    };
    const Case cases[] = {
        {"", CellEdit::Ignored},
        {"-3", CellEdit::Ignored},
        {"  -3", CellEdit::Ignored},
        {"-3a", CellEdit::Ignored},
        {"12a", CellEdit::NotNumeric},
        {"+5", CellEdit::NotNumeric},
        {" 5", CellEdit::NotNumeric},
        {"-0", CellEdit::NotNumeric},
        {"1.  a.sep.tif", CellEdit::NotNumeric},
        {"007", CellEdit::Accepted},
        {"0", CellEdit::Accepted},
        {"99999999999999999999", CellEdit::Accepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellEditOf(c.text), c.outcome) << '"' << c.text << '"';
}

// "007" is stored with its zeros, and the row is deselected exactly once.
TEST_F(FileListRowsTest, AnAcceptedNumberIsStoredAsTypedAndDeselectsTheRow)
{
    rows.SelectRow(6);
    EXPECT_EQ(OnEndCellEdit(state, 6, 1, "007"), CellEdit::Accepted);
    EXPECT_EQ(rows.rows[6].numberText, "007");
    EXPECT_EQ(rows.current, -1);
    EXPECT_EQ(rows.deselectedRows, std::vector<int> {6});
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FileListRowsTest, ARejectedNumberKeepsTheCell)
{
    struct Case {
        const char* text;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"12a", {"The value is not numeric."}},
        {"-3", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The prompts are shared by the cases, so the messages of the one before must go first.
        prompts.messages.clear();
        rows.SelectRow(6);
        EXPECT_NE(OnEndCellEdit(state, 6, 1, c.text), CellEdit::Accepted);
        EXPECT_EQ(rows.rows[6].numberText, "12") << c.text;
        EXPECT_EQ(rows.current, 6) << c.text;
        EXPECT_EQ(prompts.messages, c.messages) << c.text;
    }
}

// In column 0 a number is accepted and deselects the row, as in column 1, but nothing is stored:
// the label, the number and the file's name stay as they were.
TEST_F(FileListRowsTest, TheNameCellNeverTakesTheTypedText)
{
    rows.SelectRow(6);
    EXPECT_EQ(OnEndCellEdit(state, 6, 0, "7.  p012.sep.tif"), CellEdit::NotNumeric);
    EXPECT_EQ(prompts.messages, (std::vector<std::string> {"The value is not numeric."}));
    EXPECT_EQ(rows.current, 6);

    EXPECT_EQ(OnEndCellEdit(state, 6, 0, "40"), CellEdit::Accepted);
    EXPECT_EQ(rows.current, -1);
    EXPECT_EQ(rows.rows[6].label, "7.  p012.sep.tif");
    EXPECT_EQ(rows.rows[6].numberText, "12");
    EXPECT_EQ(state.files.At(6).name, "p012.sep.tif");
}

// The loaded language has the section but not this message. The prompt still comes, with an empty
// text, and does not fall back to the built-in words.
TEST_F(FileListRowsTest, TheRejectionMessageIsTheLanguagesText)
{
    state.language.languageFilePath = folder.Write("languages/lang.ini", "[DialogMain]\nSTRING_FROM_LIST=?\n");
    state.kept.Load(state.language);
    OnEndCellEdit(state, 0, 1, "x");
    EXPECT_EQ(prompts.messages, std::vector<std::string> {""});  // the language lacks the text
}

}  // namespace
}  // namespace quillory
