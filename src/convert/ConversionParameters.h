#pragma once

#include "app/MainWindowState.h"

#include <string>
#include <vector>

namespace quillory {

// The parameter controls of the main window. With "All files" checked (IDC_RADIO_ALL) a change goes to the
// global parameters of section General; with "Current file" (IDC_RADIO_CURRENT) to the current entry's value
// in section Current. With no current entry no per-file value changes.

// The range of IDC_SLIDER_BG.
inline constexpr int kSliderBgLow = 0;
inline constexpr int kSliderBgHigh = 50;

// The items of IDC_COMBO_BSF: "2" ... "12", indexes 0 ... 10.
std::vector<std::string> BsfComboItems();

// The fields of a per-file value that UpdateEntryField replaces from its control.
enum class EntryField { BsfCheck = 1, QualityCheck = 2, ComboIndex = 3, SliderPosition = 4 };

// `OnBsfCheck`: IDC_CHECK_BSF clicked; enables IDC_COMBO_BSF by the check, stores the check.
void OnBsfCheck(MainWindowState& state);
// `OnBsfSelect`: an IDC_COMBO_BSF selection confirmed; stores the index.
void OnBsfSelect(MainWindowState& state);
// `OnQualityCheck`: IDC_CHECK_BG clicked; enables the slider and its label by the check, stores the check.
void OnQualityCheck(MainWindowState& state);
// `OnQualitySlider`: the slider moved (also while dragged); the label shows the position, which is stored.
void OnQualitySlider(MainWindowState& state);
// `OnApplyToAll`: IDC_RADIO_ALL clicked; the controls show the global parameters, a present value of the
// current entry is kept but no longer in force (marker 1), its row is redrawn.
void OnApplyToAll(MainWindowState& state);
// `OnApplyToCurrent`: IDC_RADIO_CURRENT clicked; the controls show the entry's own value when it has one,
// and the entry's value is written from the controls, in force (marker 0); its row is redrawn.
void OnApplyToCurrent(MainWindowState& state);
// `FollowSelection`: the current entry changed; the radio buttons and controls follow what applies to it.
void FollowSelection(MainWindowState& state);
// `OnClearPerFile`: IDC_BUTTON_CLEAR_CURRENT clicked; every per-file value deleted, back to "All files".
void OnClearPerFile(MainWindowState& state);
// `UpdateEntryField`: the current entry's value with `field` taken from its control, in force.
void UpdateEntryField(MainWindowState& state, EntryField field);

// The global parameters of section General in the check boxes, the combo box, the slider and its label
// (enabling unchanged).
void ShowGlobalParameters(MainWindowState& state);
// The BSF item of `index` selected; an index outside the items leaves no item selected.
void SelectBsfItem(Controls& controls, int index);
// The slider at `position` (a position outside 0 ... 50 stops it at the nearer end) and redrawn.
void ShowSliderPosition(Controls& controls, int position);

}  // namespace quillory
