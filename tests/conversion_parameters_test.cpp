/*
 * Checks how the controls for BSF and quality exchange their values with the settings, in "All
 * files" mode with section General and in "Current file" mode with the value stored under the
 * entry's name. The tests set the controls by hand, call the handler that a user's action would
 * reach, then compare the stored strings and what the controls show. A per-file value has five
 * fields: BSF check, quality check, combo index, slider position and a marker, where 0 puts the
 * value in force and 1 keeps it without using it. Switching modes changes the marker and refills
 * the controls.
 */
#include "convert/ConversionParameters.h"

#include "app/ControlIds.h"
#include "convert/EntryValues.h"
#include "filelist/ListRows.h"
#include "support/CaseName.h"
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using namespace quillory::ids;

// Three listed files, the controls as a filled window shows them, "All files" checked, row 0 current.
class ParametersTest : public testing::MainWindowFixture {
protected:
    ParametersTest()
    {
        List({"a.sep.tif", "b.sep.tif", "c.sep.tif"});
        // The rows are built from the list, so this comes after List and before a row is selected.
        RebuildRows(state.files, rows, Settings());
        controls.SetComboItems(IDC_COMBO_BSF, BsfComboItems());
        controls.SetSliderRange(IDC_SLIDER_BG, kSliderBgLow, kSliderBgHigh);
        controls.SetCheck(IDC_RADIO_ALL, true);
        rows.SelectRow(0);
    }

    // Both radio buttons are set, because the tests do not count on one clearing the other. No
    // handler runs here: a test that needs the effect of the switch calls OnApplyToCurrent itself.
    void CurrentFileMode()
    {
        controls.SetCheck(IDC_RADIO_ALL, false);
        controls.SetCheck(IDC_RADIO_CURRENT, true);
    }
    void Select(int row)
    {
        rows.SelectRow(row);
        FollowSelection(state);
    }
    // The controls' states as a per-file value would hold them.
    std::string Shown() const
    {
        return std::to_string(controls.IsChecked(IDC_CHECK_BSF)) + ":"
            + std::to_string(controls.IsChecked(IDC_CHECK_BG)) + ":"
            + std::to_string(controls.GetComboSelection(IDC_COMBO_BSF)) + ":"
            + std::to_string(controls.GetSliderPosition(IDC_SLIDER_BG)) + " label "
            + controls.GetText(IDC_STATIC_BG_VALUE);
    }
    // The order differs from that of a per-file value, where the two checks come first:
    // SetGlobals("1", "3", "1", "20") is shown as "1:1:3:20".
    void SetGlobals(const char* checkBsf, const char* comboBsf, const char* checkBg, const char* sliderBg) const
    {
        SetGeneral("CheckBsf", checkBsf);
        SetGeneral("ComboBsf", comboBsf);
        SetGeneral("CheckBg", checkBg);
        SetGeneral("SliderBg", sliderBg);
    }
};

// One control change: what it writes in "All files" mode and in "Current file" mode.
struct ChangeCase {
    const char* what;
    void (*change)(Controls&);
    void (*handler)(MainWindowState&);
    const char* key;  // of section General
    const char* global;  // written there in "All files" mode
    const char* own;  // the value of a.sep.tif, from 0:1:5:25:1, in "Current file" mode
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.what;
}

// Each case runs through the three tests below: in "All files" mode, with a current entry, and
// without one.
class ParameterChangeTest : public ParametersTest, public ::testing::WithParamInterface<ChangeCase> { };

TEST_P(ParameterChangeTest, AllFilesWritesTheGlobalParameter)
{
    const ChangeCase& c = GetParam();
    SetCurrent("a.sep.tif", "0:1:5:25:1");
    // The handler reads the control's new state, so the change must come before the call.
    c.change(controls);
    c.handler(state);
    EXPECT_EQ(General(c.key), c.global);
    // The stored value stays as it was, marker included: a change for all files does not touch it.
    EXPECT_EQ(Current("a.sep.tif"), "0:1:5:25:1");
}

TEST_P(ParameterChangeTest, CurrentFileWritesOnlyItsFieldOfTheCurrentEntry)
{
    const ChangeCase& c = GetParam();
    // No case writes 7, so a stray write to section General would show.
    SetGeneral(c.key, "7");
    SetCurrent("a.sep.tif", "0:1:5:25:1");
    CurrentFileMode();
    c.change(controls);
    c.handler(state);
    // The controls were not filled from the stored value, so the unchanged fields must come from
    // the stored string. Choosing index 10 turns "0:1:5:25:1" into "0:1:10:25:0": one field
    // changes, and the marker drops to 0 because an edited value comes into force.
    EXPECT_EQ(Current("a.sep.tif"), c.own);
    EXPECT_EQ(General(c.key), "7");
    EXPECT_EQ(Current("b.sep.tif"), "");
}

TEST_P(ParameterChangeTest, CurrentFileWithoutACurrentEntryWritesNothing)
{
    const ChangeCase& c = GetParam();
    SetGeneral(c.key, "7");
    CurrentFileMode();
    rows.current = -1;
    c.change(controls);
    c.handler(state);
    for (const char* name : {"a.sep.tif", "b.sep.tif", "c.sep.tif"})
        EXPECT_EQ(Current(name), "") << name;
    EXPECT_EQ(General(c.key), "7");
}

// The last case is there because 0 is a valid slider position that has to be stored like any
// other.
INSTANTIATE_TEST_SUITE_P(Handlers, ParameterChangeTest,
    ::testing::Values(ChangeCase {"BSF checked", [](Controls& c) { c.SetCheck(IDC_CHECK_BSF, true); }, OnBsfCheck,
                          "CheckBsf", "1", "1:1:5:25:0"},
        ChangeCase {"quality unchecked", [](Controls& c) { c.SetCheck(IDC_CHECK_BG, false); }, OnQualityCheck,
            "CheckBg", "0", "0:0:5:25:0"},
        ChangeCase {"item \"12\" chosen", [](Controls& c) { c.SetComboSelection(IDC_COMBO_BSF, 10); }, OnBsfSelect,
            "ComboBsf", "10", "0:1:10:25:0"},
        ChangeCase {"slider at 33", [](Controls& c) { c.SetSliderPosition(IDC_SLIDER_BG, 33); }, OnQualitySlider,
            "SliderBg", "33", "0:1:5:33:0"},
        ChangeCase {"slider at 0", [](Controls& c) { c.SetSliderPosition(IDC_SLIDER_BG, 0); }, OnQualitySlider,
            "SliderBg", "0", "0:1:5:0:0"}),
    [](const auto& tested) { return testing::CaseName(tested.param.what); });

TEST_F(ParametersTest, TheCheckBoxesEnableTheirControlsInBothModes)
{
    for (bool currentFile : {false, true}) {
        controls.SetCheck(IDC_RADIO_CURRENT, currentFile);
        controls.SetCheck(IDC_RADIO_ALL, !currentFile);
        for (bool checked : {true, false}) {
            controls.SetCheck(IDC_CHECK_BSF, checked);
            OnBsfCheck(state);
            EXPECT_EQ(controls.IsEnabled(IDC_COMBO_BSF), checked) << currentFile;
            controls.SetCheck(IDC_CHECK_BG, checked);
            OnQualityCheck(state);
            EXPECT_EQ(controls.IsEnabled(IDC_SLIDER_BG), checked) << currentFile;
            EXPECT_EQ(controls.IsEnabled(IDC_STATIC_BG_VALUE), checked) << currentFile;
        }
    }
}

TEST_F(ParametersTest, TheSliderLabelShowsThePositionWithoutLeadingZero)
{
    for (int position : {0, 7, 50}) {
        controls.SetSliderPosition(IDC_SLIDER_BG, position);
        OnQualitySlider(state);
        EXPECT_EQ(controls.GetText(IDC_STATIC_BG_VALUE), std::to_string(position));
        EXPECT_EQ(General("SliderBg"), std::to_string(position));
    }
}

TEST_F(ParametersTest, CurrentFileWithoutAValueTakesTheGlobalParametersAsItsOwn)
{
    SetGlobals("1", "3", "1", "20");
    OnApplyToAll(state);
    CurrentFileMode();
    // OnApplyToAll may have redrawn rows already; clearing the record leaves what the next call
    // does.
    rows.redrawnRows.clear();

    OnApplyToCurrent(state);

    // With nothing stored for the entry, the four global values are copied and marker 0 is added,
    // so later changes in section General no longer reach this file.
    EXPECT_EQ(Current("a.sep.tif"), "1:1:3:20:0");
    EXPECT_EQ(rows.redrawnRows, std::vector<int> {0});
    EXPECT_EQ(Shown(), "1:1:3:20 label 20");
}

TEST_F(ParametersTest, CurrentFileShowsTheEntrysOwnValue)
{
    SetGlobals("0", "0", "0", "0");
    SetCurrent("a.sep.tif", "1:1:10:42:1");
    CurrentFileMode();

    OnApplyToCurrent(state);

    EXPECT_EQ(Shown(), "1:1:10:42 label 42");
    EXPECT_TRUE(controls.IsEnabled(IDC_COMBO_BSF));
    EXPECT_TRUE(controls.IsEnabled(IDC_SLIDER_BG));
    EXPECT_TRUE(controls.IsEnabled(IDC_STATIC_BG_VALUE));
    // The marker goes from 1 to 0 while the four values stay: choosing "Current file" brings a
    // kept value back into force.
    EXPECT_EQ(Current("a.sep.tif"), "1:1:10:42:0");
}

TEST_F(ParametersTest, AllFilesKeepsTheOwnValueButPutsItOutOfForce)
{
    SetGlobals("0", "2", "1", "9");
    SetCurrent("a.sep.tif", "1:0:10:42:0");
    CurrentFileMode();
    controls.SetCheck(IDC_RADIO_CURRENT, false);
    controls.SetCheck(IDC_RADIO_ALL, true);
    rows.redrawnRows.clear();

    OnApplyToAll(state);

    // The marker alone changes, so the file's own values can return when the mode is switched
    // back.
    EXPECT_EQ(Current("a.sep.tif"), "1:0:10:42:1");
    EXPECT_EQ(Shown(), "0:1:2:9 label 9");
    EXPECT_FALSE(controls.IsEnabled(IDC_COMBO_BSF));
    EXPECT_TRUE(controls.IsEnabled(IDC_SLIDER_BG));
    EXPECT_EQ(rows.redrawnRows, std::vector<int> {0});
    // The same values are written back to section General.
    EXPECT_EQ(General("CheckBsf"), "0");
    EXPECT_EQ(General("ComboBsf"), "2");
    EXPECT_EQ(General("CheckBg"), "1");
}

// The combo stores the index and shows the item: index 10 is "12". Mixing up the two would shift
// the value at a switch, so the test goes back and forth three times.
TEST_F(ParametersTest, ItemTwelveStaysTenAcrossSwitchesBetweenTheModes)
{
    SetGlobals("0", "0", "0", "5");
    OnApplyToAll(state);
    CurrentFileMode();
    OnApplyToCurrent(state);
    controls.SetCheck(IDC_CHECK_BSF, true);
    OnBsfCheck(state);
    controls.SetComboSelection(IDC_COMBO_BSF, 10);
    OnBsfSelect(state);
    controls.SetSliderPosition(IDC_SLIDER_BG, 31);
    OnQualitySlider(state);
    // The value starts as a copy of the globals, "0:0:0:5:0", and each handler replaces its own
    // field: first the check, then index 10, then position 31.
    EXPECT_EQ(Current("a.sep.tif"), "1:0:10:31:0");

    for (int round = 0; round < 3; ++round) {
        controls.SetCheck(IDC_RADIO_CURRENT, false);
        controls.SetCheck(IDC_RADIO_ALL, true);
        OnApplyToAll(state);
        EXPECT_EQ(Current("a.sep.tif"), "1:0:10:31:1");
        EXPECT_EQ(Shown(), "0:0:0:5 label 5");
        CurrentFileMode();
        OnApplyToCurrent(state);
        EXPECT_EQ(Current("a.sep.tif"), "1:0:10:31:0");
        EXPECT_EQ(controls.GetComboItems(IDC_COMBO_BSF).at(10), "12");
        EXPECT_EQ(Shown(), "1:0:10:31 label 31");
    }
    EXPECT_EQ(General("ComboBsf"), "0");
    EXPECT_EQ(General("SliderBg"), "5");
}

TEST_F(ParametersTest, SelectionFollowsWhatAppliesToTheNewCurrentEntry)
{
    SetGlobals("1", "4", "0", "12");
    SetCurrent("b.sep.tif", "0:1:7:44:0");
    SetCurrent("c.sep.tif", "1:1:9:3:1");  // kept, not in force

    Select(1);
    EXPECT_TRUE(controls.IsChecked(IDC_RADIO_CURRENT));
    EXPECT_FALSE(controls.IsChecked(IDC_RADIO_ALL));
    EXPECT_EQ(Shown(), "0:1:7:44 label 44");

    // Row 2 has a value with marker 1 and row 0 has none; both fall back to the globals.
    for (int row : {2, 0}) {
        Select(row);
        EXPECT_TRUE(controls.IsChecked(IDC_RADIO_ALL)) << row;
        EXPECT_FALSE(controls.IsChecked(IDC_RADIO_CURRENT)) << row;
        EXPECT_EQ(Shown(), "1:0:4:12 label 12") << row;
    }
    // Moving through the list must not write: the kept value stays kept, and the file without a
    // value gets none.
    EXPECT_EQ(Current("b.sep.tif"), "0:1:7:44:0");
    EXPECT_EQ(Current("c.sep.tif"), "1:1:9:3:1");
    EXPECT_EQ(Current("a.sep.tif"), "");
}

TEST_F(ParametersTest, ClearDeletesEveryPerFileValueAndChecksAllFiles)
{
    SetGlobals("0", "1", "1", "30");
    SetCurrent("a.sep.tif", "1:1:2:3:0");
    SetCurrent("b.sep.tif", "1:1:2:3:0");
    // This name is not in the list. Its value must go too, so clearing cannot be limited to the
    // listed files.
    SetCurrent("gone.sep.tif", "1:1:2:3:1");
    CurrentFileMode();

    OnClearPerFile(state);

    for (const char* name : {"a.sep.tif", "b.sep.tif", "gone.sep.tif"})
        EXPECT_EQ(Current(name), "") << name;
    EXPECT_EQ(rows.fullRedraws, 1);
    EXPECT_TRUE(controls.IsChecked(IDC_RADIO_ALL));
    EXPECT_FALSE(controls.IsChecked(IDC_RADIO_CURRENT));
    EXPECT_EQ(Shown(), "0:1:1:30 label 30");
}

TEST_F(ParametersTest, GlobalValuesOutsideTheControlsRangesAreShownAsTheControlsCan)
{
    SetGlobals("1", "11", "1", "70");
    OnApplyToAll(state);
    // The eleven items have the indices 0 to 10, so index 11 selects nothing. The slider stops at
    // its upper end, 50, but label and setting keep 70: showing a value must not alter it.
    EXPECT_EQ(controls.GetComboSelection(IDC_COMBO_BSF), -1);
    EXPECT_EQ(controls.GetSliderPosition(IDC_SLIDER_BG), 50);
    EXPECT_EQ(controls.GetText(IDC_STATIC_BG_VALUE), "70");
    EXPECT_EQ(General("SliderBg"), "70");
}

TEST(BsfComboItems, AreTwoToTwelve)
{
    const std::vector<std::string> items = BsfComboItems();
    ASSERT_EQ(items.size(), 11u);
    // The item at index i is i + 2, the sum by which a stored index becomes a BSF.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(items[static_cast<std::size_t>(i)], std::to_string(i + 2));
}

TEST(EntryValueInForce, OnlyANonEmptyValueWithMarkerZero)
{
    struct Case {
        const char* value;
        bool inForce;
    };
    // A marker that is no number counts as 0 and leaves the value in force, while a number other
    // than 0, such as 2, does not.
    for (const Case& c : {Case {"", false}, Case {"1:1:5:25:0", true}, Case {"1:1:5:25:1", false},
             Case {"1:1:5:25:x", true}, Case {"0", true}, Case {"1:1:5:25:2", false}})
        EXPECT_EQ(IsInForce(c.value), c.inForce) << '"' << c.value << '"';
}

}  // namespace
}  // namespace quillory
