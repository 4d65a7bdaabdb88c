/*
 * Keeps the BSF and background quality controls in step with the settings. The values live in two
 * places: global keys in the general section, and one combined value per file in the current
 * section, whose marker tells whether it is in force. The "Current file" radio decides which of
 * the two a changed control is stored in. When another row is selected, FollowSelection sets the
 * radios from that file's marker and then loads either its own values or the global ones.
 */
#include "convert/ConversionParameters.h"

#include "app/ControlIds.h"
#include "convert/EntryValues.h"
#include "filelist/PathHelpers.h"

#include <algorithm>

namespace quillory {

namespace {

bool CurrentFileMode(const MainWindowState& state)
{
    return state.controls.IsChecked(ids::IDC_RADIO_CURRENT);
}

// The current entry; nothing when no row is current.
const FileEntry* CurrentEntry(const MainWindowState& state)
{
    // The row is checked against both ends of the list. The pointer refers into state.files, so it
    // must not be kept across a change of the list.
    int row = state.rows.GetCurrentRow();
    return row >= 0 && row < state.files.Count() ? &state.files.At(row) : nullptr;
}

std::string ReadEntryValue(const MainWindowState& state, const FileEntry& entry)
{
    // The key is the entry's name and not its path, so entries with equal names share one value.
    return state.settings().ReadString(kSectionCurrent, entry.name);
}

void WriteEntryValue(const MainWindowState& state, const FileEntry& entry, const std::string& value)
{
    state.settings().WriteString(kSectionCurrent, entry.name, value);
}

// The four fields as the controls show them, in force.
EntryValue ValueFromControls(const Controls& controls)
{
    // The order is that of EntryValue's fields: the two checks, the combo index, the slider
    // position, the marker.
    return {controls.IsChecked(ids::IDC_CHECK_BSF) ? 1 : 0, controls.IsChecked(ids::IDC_CHECK_BG) ? 1 : 0,
        controls.GetComboSelection(ids::IDC_COMBO_BSF), controls.GetSliderPosition(ids::IDC_SLIDER_BG), kMarkerInForce};
}

// Also enables or disables the dependent controls, which ShowGlobalParameters leaves to the check
// handlers.
void ShowEntryValue(Controls& controls, const EntryValue& value)
{
    controls.SetCheck(ids::IDC_CHECK_BSF, value.bsfCheck != 0);
    controls.SetCheck(ids::IDC_CHECK_BG, value.qualityCheck != 0);
    SelectBsfItem(controls, value.comboIndex);
    controls.Enable(ids::IDC_COMBO_BSF, value.bsfCheck != 0);
    ShowSliderPosition(controls, value.sliderPosition);
    controls.SetText(ids::IDC_STATIC_BG_VALUE, IntToText(value.sliderPosition));
    controls.Enable(ids::IDC_SLIDER_BG, value.qualityCheck != 0);
    controls.Enable(ids::IDC_STATIC_BG_VALUE, value.qualityCheck != 0);
}

void RedrawCurrentRow(MainWindowState& state)
{
    int row = state.rows.GetCurrentRow();
    if (row >= 0)
        state.rows.RedrawRow(row);
}

// A changed parameter control: the current entry's field in "Current file" mode, else the global setting.
void StoreParameter(MainWindowState& state, EntryField field, const char* key, const std::string& value)
{
    // In "Current file" mode `value` is not used: UpdateEntryField reads the controls again, so
    // they must already show the change.
    if (CurrentFileMode(state))
        UpdateEntryField(state, field);
    else
        state.settings().WriteString(kSectionGeneral, key, value);
}

void SetRadios(Controls& controls, bool currentFile)
{
    controls.SetCheck(ids::IDC_RADIO_ALL, !currentFile);
    controls.SetCheck(ids::IDC_RADIO_CURRENT, currentFile);
}

}  // namespace

std::vector<std::string> BsfComboItems()
{
    // The position in this list is what gets stored, not the factor: index 0 stands for 2, index 3
    // for 5 and index 10 for 12. Inserting an item would change the meaning of stored settings.
    return {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
}

void SelectBsfItem(Controls& controls, int index)
{
    const int count = static_cast<int>(BsfComboItems().size());
    // An index outside 0 to 10 clears the selection with -1 instead of reaching the combo box.
    controls.SetComboSelection(ids::IDC_COMBO_BSF, index >= 0 && index < count ? index : -1);
}

void ShowSliderPosition(Controls& controls, int position)
{
    // A stored position may lie outside the slider's range, so it is brought to the nearer end.
    controls.SetSliderPosition(ids::IDC_SLIDER_BG, std::clamp(position, kSliderBgLow, kSliderBgHigh));
    controls.Redraw(ids::IDC_SLIDER_BG);
}

// Fills the controls without storing anything or enabling the dependent ones; OnApplyToAll calls
// the handlers for that.
void ShowGlobalParameters(MainWindowState& state)
{
    const SettingsStore settings = state.settings();
    Controls& controls = state.controls;
    const int sliderBg = settings.ReadInt(kSectionGeneral, "SliderBg");
    controls.SetCheck(ids::IDC_CHECK_BSF, settings.ReadInt(kSectionGeneral, "CheckBsf") != 0);
    controls.SetCheck(ids::IDC_CHECK_BG, settings.ReadInt(kSectionGeneral, "CheckBg") != 0);
    ShowSliderPosition(controls, sliderBg);
    controls.SetText(ids::IDC_STATIC_BG_VALUE, IntToText(sliderBg));
    SelectBsfItem(controls, settings.ReadInt(kSectionGeneral, "ComboBsf"));
}

// Reads the stored value, replaces one field and writes it back, so the other three keep what was
// stored even if the controls show something else. Without a current row nothing is stored.
void UpdateEntryField(MainWindowState& state, EntryField field)
{
    const FileEntry* entry = CurrentEntry(state);
    if (entry == nullptr)
        return;
    EntryValue value = ParseEntryValue(ReadEntryValue(state, *entry));
    const EntryValue shown = ValueFromControls(state.controls);
    switch (field) {
    case EntryField::BsfCheck:
        value.bsfCheck = shown.bsfCheck;
        break;
    case EntryField::QualityCheck:
        value.qualityCheck = shown.qualityCheck;
        break;
    case EntryField::ComboIndex:
        value.comboIndex = shown.comboIndex;
        break;
    case EntryField::SliderPosition:
        value.sliderPosition = shown.sliderPosition;
        break;
    }
    // A change to one field puts the whole value in force, also when it was merely kept before.
    value.marker = kMarkerInForce;
    WriteEntryValue(state, *entry, FormatEntryValue(value));
}

void OnBsfCheck(MainWindowState& state)
{
    const bool checked = state.controls.IsChecked(ids::IDC_CHECK_BSF);
    state.controls.Enable(ids::IDC_COMBO_BSF, checked);
    StoreParameter(state, EntryField::BsfCheck, "CheckBsf", checked ? "1" : "0");
}

void OnBsfSelect(MainWindowState& state)
{
    // Stores the index; with nothing selected this can be -1, which SelectBsfItem shows as no
    // selection again.
    StoreParameter(
        state, EntryField::ComboIndex, "ComboBsf", IntToText(state.controls.GetComboSelection(ids::IDC_COMBO_BSF)));
}

void OnQualityCheck(MainWindowState& state)
{
    const bool checked = state.controls.IsChecked(ids::IDC_CHECK_BG);
    state.controls.Enable(ids::IDC_SLIDER_BG, checked);
    state.controls.Enable(ids::IDC_STATIC_BG_VALUE, checked);
    StoreParameter(state, EntryField::QualityCheck, "CheckBg", checked ? "1" : "0");
}

void OnQualitySlider(MainWindowState& state)
{
    const std::string position = IntToText(state.controls.GetSliderPosition(ids::IDC_SLIDER_BG));
    state.controls.SetText(ids::IDC_STATIC_BG_VALUE, position);
    StoreParameter(state, EntryField::SliderPosition, "SliderBg", position);
}

// Expects the radios to stand on "all" already: the handlers store through StoreParameter, which
// would otherwise write the global values into the current entry. They are called for the enabled
// states as well.
void OnApplyToAll(MainWindowState& state)
{
    ShowGlobalParameters(state);
    OnBsfCheck(state);
    OnQualityCheck(state);
    OnBsfSelect(state);
    if (const FileEntry* entry = CurrentEntry(state)) {
        const std::string value = ReadEntryValue(state, *entry);
        // The file's own value is marked as kept instead of being deleted, so OnApplyToCurrent can
        // bring it back later. An entry without a value does not get one.
        if (!value.empty())
            WriteEntryValue(state, *entry, SetEntryMarker(value, kMarkerKept));
    }
    RedrawCurrentRow(state);
}

void OnApplyToCurrent(MainWindowState& state)
{
    const FileEntry* entry = CurrentEntry(state);
    if (entry == nullptr)
        return;
    const std::string value = ReadEntryValue(state, *entry);
    // A stored value is shown first, so the write below saves it again, now in force. Without one,
    // the values the controls happen to show become the file's own.
    if (!value.empty())
        ShowEntryValue(state.controls, ParseEntryValue(value));
    WriteEntryValue(state, *entry, FormatEntryValue(ValueFromControls(state.controls)));
    RedrawCurrentRow(state);
}

void FollowSelection(MainWindowState& state)
{
    const FileEntry* entry = CurrentEntry(state);
    // A value that is merely kept does not count, so such a file shows the global parameters.
    const bool ownInForce = entry != nullptr && IsInForce(ReadEntryValue(state, *entry));
    // Must come before the two calls below, since storing depends on the radio.
    SetRadios(state.controls, ownInForce);
    if (ownInForce)
        OnApplyToCurrent(state);
    else
        OnApplyToAll(state);
}

void OnClearPerFile(MainWindowState& state)
{
    // The section goes first, so OnApplyToAll finds no value for the current entry and does not
    // write one back. The radios are set ahead of that call for the same reason as in
    // FollowSelection.
    state.settings().DeleteSection(kSectionCurrent);
    state.rows.RedrawAll();
    SetRadios(state.controls, false);
    OnApplyToAll(state);
}

}  // namespace quillory
