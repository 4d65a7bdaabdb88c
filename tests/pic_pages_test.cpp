/*
 * Checks the record, kept as pages.txt in a pics folder, of the page each pic was made for and
 * how, and the rule that holds this record against the page numbers now in the file list. The
 * first tests write, read and compare records by themselves in a temporary folder. The window
 * tests put a record into the window's pics folder, edit page cells and look at whether Insert is
 * enabled; after rewriting the record they edit a cell or call UpdateActionButtons before looking.
 */
#include "app/PicPages.h"

#include "app/ActionButtons.h"
#include "app/ControlIds.h"
#include "filelist/ListRows.h"
#include "support/MainWindowFixture.h"
#include "window/FileListRows.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using namespace quillory::ids;
using testing::TempFolder;

TEST(PicPages, AreWrittenAndReadBackWithHowEachPicWasMade)
{
    TempFolder folder;
    // After the page number the flags stand in the order of the words in the file: book, masked,
    // aligned, fitted. So p4's true, true, false, true becomes "book,masked,fitted", and p1 with
    // no flag set becomes "-".
    const PicPages pages = {{"p1.sep.djvu", {1, false, false, false, false}},
        {"p2.sep.djvu", {2, true, true, false, false}}, {"p3.sep.djvu", {3, true, false, true, false}},
        {"p4.sep.djvu", {4, true, true, false, true}}, {"p5.sep.djvu", {0, true, false, false, false}}};
    ASSERT_TRUE(WritePicPages(folder.str(), pages));
    EXPECT_EQ(folder.Read("pages.txt"),
        "p1.sep.djvu\t1\t-\np2.sep.djvu\t2\tbook,masked\np3.sep.djvu\t3\tbook,aligned\n"
        "p4.sep.djvu\t4\tbook,masked,fitted\np5.sep.djvu\t0\tbook\n");
    EXPECT_EQ(ReadPicPages(folder.str()), pages);

    // Writing an empty record removes the file instead of leaving an empty one, and a folder
    // without the file reads as an empty record.
    ASSERT_TRUE(WritePicPages(folder.str(), {}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pages.txt"));
    EXPECT_TRUE(ReadPicPages(folder.str()).empty());
}

TEST(PicPages, LinesOfAnotherFormArePassedOver)
{
    TempFolder folder;
    folder.Write("pages.txt",
        "p1.djvu\t1\tbook\n"
        "p2.djvu\t2\n"  // no HOW
        "p3.djvu\t3\tbook\textra\n"
        "\t4\tbook\n"
        "p5.djvu\t\tbook\n"
        "p6.djvu\t6\tbook,shiny\n"  // a word it does not know
        "p7.djvu\t7\t-\n");
    // A bad line is dropped whole and the lines after it are still read, so p7 at the end is
    // found. Its "-" reads as no flags.
    const PicPages pages = ReadPicPages(folder.str());
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.at("p1.djvu"), (PicPage {1, true}));
    EXPECT_EQ(pages.at("p7.djvu"), (PicPage {7}));
}

TEST(PicPages, KeepPicPageRecordsOnePicAndKeepsTheOthers)
{
    TempFolder folder;
    ASSERT_TRUE(WritePicPages(folder.str(), {{"p1.djvu", {1, true}}, {"p2.djvu", {2, true}}}));
    // Records are keyed by the file name alone, so the folder in this path plays no part, and the
    // old entry is replaced whole, flags included.
    ASSERT_TRUE(KeepPicPage(folder.str(), "/any/where/p2.djvu", {9, true, true}));
    EXPECT_EQ(ReadPicPages(folder.str()), (PicPages {{"p1.djvu", {1, true}}, {"p2.djvu", {9, true, true}}}));
}

TEST(PicPages, APicMadeWithTheBookBelongsToItsPageOnly)
{
    const PicPages pages = {{"book99.djvu", {99, true}}, {"plain99.djvu", {99, false}}, {"book9.djvu", {9, true}},
        {"cover.djvu", {0, true}}};
    struct Case {
        const char* pic;
        const char* numberText;
        bool other;
    };
    // The number text is compared as a number, so "099" is page 99, while an empty text counts as
    // another page for a pic made with the book.
    for (const Case& c : {Case {"book99.djvu", "9", true}, Case {"book99.djvu", "99", false},
             Case {"book99.djvu", "099", false}, Case {"book99.djvu", "", true},
             Case {"plain99.djvu", "9", false},  // made without a book: the same for every page
             Case {"unrecorded.djvu", "9", false}, Case {"book9.djvu", "9", false},
             Case {"cover.djvu", "1", false}}) {  // made for no page: nothing of the book was used
        const std::optional<PicOfAnotherPage> other
            = FirstPicOfAnotherPage(pages, {"/pics/" + std::string(c.pic)}, {c.numberText});
        EXPECT_EQ(other.has_value(), c.other) << c.pic << " on " << c.numberText;
    }
    // Pics and number texts are paired by position. Entry 0 agrees (9 and 9), entry 1 does not (99
    // and 98), nor does entry 2 (99 and 1), so the answer must be the earliest of the two.
    const std::optional<PicOfAnotherPage> second = FirstPicOfAnotherPage(
        pages, {"/pics/book9.djvu", "/pics/book99.djvu", "/pics/book99.djvu"}, {"9", "98", "1"});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->entry, 1u);
    EXPECT_EQ(second->picName, "book99.djvu");
    EXPECT_EQ(second->madeFor, 99);
    EXPECT_EQ(second->rowPage, 98);
}

// The window: a "#" changed after Convert makes Insert wait for that pic to be made again; back at its page,
// or with the pic made again for the new one, Insert is enabled.
class ChangedPageTest : public testing::MainWindowFixture {
protected:
    ChangedPageTest()
    {
        // With both pics present and an output named, nothing but the page record can hold Insert
        // back in the tests below.
        List({"p99.sep.tif", "p2.sep.tif"});
        RebuildRows(state.files, rows, Settings());
        folder.Write("tmp/images/p99.djvu", "pic");
        folder.Write("tmp/images/p2.djvu", "pic");
        controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/books/out.djvu");
    }
};

TEST_F(ChangedPageTest, AChangedPageMakesInsertWaitForItsPicToBeMadeAgain)
{
    WritePicPages(paths.picsFolder, {{"p99.djvu", {99, true}}, {"p2.djvu", {2, true}}});
    UpdateActionButtons(state);
    ASSERT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));

    // Column 1 holds the page number. The edit refreshes the buttons itself, so no
    // UpdateActionButtons is needed after it.
    EXPECT_EQ(OnEndCellEdit(state, 0, 1, "9"), CellEdit::Accepted);
    EXPECT_FALSE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_VIEW));  // the pics are there to be seen

    EXPECT_EQ(OnEndCellEdit(state, 0, 1, "99"), CellEdit::Accepted);
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));

    EXPECT_EQ(OnEndCellEdit(state, 0, 1, "9"), CellEdit::Accepted);
    // KeepPicPage changes only the record, not the window, so the buttons have to be refreshed by
    // hand here.
    KeepPicPage(paths.picsFolder, paths.picsFolder + "p99.djvu", {9, true});  // as Current records it
    UpdateActionButtons(state);
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

TEST_F(ChangedPageTest, APicMadeWithoutABookOrNotRecordedFollowsItsRow)
{
    // p99 has an entry without the book flag and p2 has none. If either counted as another page's
    // pic, its edit would disable Insert.
    WritePicPages(paths.picsFolder, {{"p99.djvu", {99, false}}});
    EXPECT_EQ(OnEndCellEdit(state, 0, 1, "9"), CellEdit::Accepted);
    EXPECT_EQ(OnEndCellEdit(state, 1, 1, "3"), CellEdit::Accepted);
    EXPECT_TRUE(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU));
}

}  // namespace
}  // namespace quillory
