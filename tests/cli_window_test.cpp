/*
 * Checks the window that stands in for a real one when a command runs from the command line.
 * CliWindow turns the file list and the settings into rows and in-memory controls, and its state
 * works on those same controls. What is set through the state can therefore be read from the
 * window afterwards.
 */
#include "cli/CliWindow.h"

#include "app/ControlIds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory::cli {
namespace {

using quillory::testing::TempFolder;

class CliWindowTest : public ::testing::Test {
protected:
    CliEnvironment Environment() const { return {AppPaths::ForProgramFolder(folder.str()), {}, {}}; }

    TempFolder folder;
};

TEST_F(CliWindowTest, ShowsOneRowPerEntryWithItsPageNumber)
{
    FileList files;
    files.Append({"p12.sep.tif", "/scans/p12.sep.tif"});
    files.Append({"cover.sep.jpg", "/scans/cover.sep.jpg"});
    files.Append({"0001_0007.sep.tiff", "/scans/0001_0007.sep.tiff"});
    // Written before the window is built, because the rows already have their page numbers once
    // the constructor returns.
    WriteInt(folder.str() + "settings.ini", kSectionGeneral, "CheckRecognizeSTFilenames", 1);

    CliWindow window(Environment(), files);

    ASSERT_EQ(window.rows.GetRowCount(), 3);
    EXPECT_EQ(window.rows.GetLabel(0), "1.  p12.sep.tif");
    EXPECT_EQ(window.rows.GetNumberText(0), "12");
    // A name without digits has no page number and shows -1, while "0001_0007" gives 7, the number
    // after the underscore.
    EXPECT_EQ(window.rows.GetNumberText(1), "-1");
    EXPECT_EQ(window.rows.GetLabel(2), "3.  0001_0007.sep.tiff");
    EXPECT_EQ(window.rows.GetNumberText(2), "7");
    EXPECT_EQ(window.rows.GetCurrentRow(), -1);
    EXPECT_EQ(window.state.files.Count(), 3);
}

TEST_F(CliWindowTest, OffersTheBsfItemsAndKeepsWhatARunSets)
{
    CliWindow window(Environment(), {});
    std::vector<std::string> items = window.controls.GetComboItems(ids::IDC_COMBO_BSF);
    // The items run from 2 to 12 with both ends included, which makes eleven.
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items.front(), "2");
    EXPECT_EQ(items.back(), "12");

    // Set through the state and read through the window, which shows that both use one set of
    // controls. The Insert button, left alone, stays enabled.
    window.state.controls.Enable(ids::IDC_BUTTON_VIEW, false);
    window.state.controls.SetText(ids::IDC_STATIC_SIZE, "1,50 KB");
    EXPECT_FALSE(window.controls.IsEnabled(ids::IDC_BUTTON_VIEW));
    EXPECT_TRUE(window.controls.IsEnabled(ids::IDC_BUTTON_INSERT_DJVU));
    EXPECT_EQ(window.controls.GetText(ids::IDC_STATIC_SIZE), "1,50 KB");
}

TEST_F(CliWindowTest, RowsTakeANumberTextFromACommand)
{
    FileList files;
    files.Append({"p1.sep.tif", "/scans/p1.sep.tif"});
    CliWindow window(Environment(), files);

    window.rows.SetNumberText(0, "40");
    window.rows.SetNumberText(5, "41");  // no such row: nothing happens

    EXPECT_EQ(window.rows.GetNumberText(0), "40");
    // Reading a row that does not exist gives an empty text, not an error.
    EXPECT_EQ(window.rows.GetNumberText(5), "");
}

}  // namespace
}  // namespace quillory::cli
