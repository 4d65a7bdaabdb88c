/*
 * Checks which of the View and Insert buttons UpdateActionButtons enables for a given list, output
 * name and set of pics on disk, and which pic paths PicPathsOf derives from the listed names. The
 * fixture joins a temporary folder, in-memory controls and fakes into one MainWindowState. A table
 * row fills the list, writes its pics and sets the output text before the call, then both buttons
 * are read back.
 */
#include "app/ActionButtons.h"

#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/CaseName.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using namespace quillory::ids;
using testing::TempFolder;

// In the table, View needs at least one pic. Insert needs a pic for each listed file and an output
// name ending in .djvu or .djv in any letter case.
struct Case {
    int listed;
    int withPics;  // the first ones have their pics
    const char* output;
    bool view;
    bool insert;
};

// This text is also turned into the test's name, so two rows must not print alike.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.listed << " listed, " << c.withPics << " with pics, output \"" << c.output << '"';
}

class UpdateActionButtonsTest : public ::testing::TestWithParam<Case> {
protected:
    TempFolder folder;
    AppPaths paths = AppPaths::ForProgramFolder(folder.str());
    MemoryControls controls;
    testing::FakeFileListView rows;
    testing::FakeUserPrompts prompts;
    testing::FakeShell shell;
    testing::ScriptedProgressRunner runner;
    // Declared last because members are initialised in declaration order and this one is built
    // from those above.
    MainWindowState state {paths, {}, {}, {}, controls, rows, prompts, shell, runner};
};

TEST_P(UpdateActionButtonsTest, EnablesByThePicsAndTheOutputName)
{
    const Case& c = GetParam();
    for (int i = 1; i <= c.listed; ++i) {
        std::string name = "p" + std::to_string(i) + ".sep.tif";
        state.files.Append({name, folder.str() + "scans/" + name});
        if (i <= c.withPics)
            folder.Write("tmp/images/p" + std::to_string(i) + ".djvu", "pic");  // the SK rule drops ".sep"
    }
    controls.SetText(IDC_EDIT_OUTPUT_DJVU, c.output);

    UpdateActionButtons(state);

    EXPECT_EQ(controls.IsEnabled(IDC_BUTTON_VIEW), c.view);
    EXPECT_EQ(controls.IsEnabled(IDC_BUTTON_INSERT_DJVU), c.insert);
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateActionButtonsTest,
    ::testing::Values(Case {0, 0, "/books/out.djvu", false, false},  // empty list
        Case {3, 2, "/books/out.djvu", true, false},  // the third pic missing: View shows the two
        Case {3, 0, "/books/out.djvu", false, false}, Case {3, 3, "", true, false},
        Case {3, 3, "/books/out.DJV", true, true}, Case {2, 2, "/books/out.djvu.bak", true, false},
        Case {1, 1, "/books/out.djvu", true, true}),
    [](const auto& tested) { return testing::CaseName(::testing::PrintToString(tested.param)); });

// The list is given as b, a, so a sorted result would fail. The same paths give other names once
// m_addon2 changes from 1 to 3, so the setting is read at each call.
TEST(PicPaths, FollowTheNamingRulesInListOrder)
{
    TempFolder folder;
    AppPaths paths = AppPaths::ForProgramFolder(folder.str());
    WriteString(paths.settingsPath, kSectionGeneral, "m_addon2", "1");

    EXPECT_EQ(PicPathsOf(paths, {{"b.sep.tif", "/s/b.sep.tif"}, {"a.sep.tif", "/s/a.sep.tif"}}),
        (std::vector<std::string> {paths.picsFolder + "b.djvu", paths.picsFolder + "a.djvu"}));
    WriteString(paths.settingsPath, kSectionGeneral, "m_addon2", "3");
    EXPECT_EQ(
        PicPathsOf(paths, {{"b.sep.tif", "/s/b.sep.tif"}}), std::vector<std::string> {paths.picsFolder + "b.sep.djvu"});
}

}  // namespace
}  // namespace quillory
