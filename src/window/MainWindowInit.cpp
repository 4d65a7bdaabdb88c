#include "window/MainWindowInit.h"

#include "app/ControlIds.h"
#include "convert/ConversionParameters.h"
#include "convert/SizeReport.h"
#include "i18n/ApplyLanguage.h"
#include "i18n/LanguageFiles.h"

#include <array>

namespace quillory {

namespace {

// What the window disables until a list is filled, in this order.
constexpr std::array kDisabledAtStart = {ids::IDC_BUTTON_REMOVE, ids::IDC_STATIC_PARAMETERS, ids::IDC_CHECK_BSF,
    ids::IDC_COMBO_BSF, ids::IDC_CHECK_BG, ids::IDC_SLIDER_BG, ids::IDC_STATIC_BG_VALUE, ids::IDC_BUTTON_CONVERT,
    ids::IDC_BUTTON_VIEW, ids::IDC_BUTTON_CURRENT, ids::IDC_BUTTON_INSERT_DJVU, ids::IDC_EDIT_INPUT_DJVU,
    ids::IDC_BUTTON_INPUT_DJVU, ids::IDC_EDIT_OUTPUT_DJVU, ids::IDC_BUTTON_OUTPUT_DJVU, ids::IDC_BUTTON_CLEAR_CURRENT,
    ids::IDC_STATIC_APPLY_TO, ids::IDC_RADIO_ALL, ids::IDC_RADIO_CURRENT};

}  // namespace

void InitMainWindow(MainWindowState& state)
{
    const SettingsStore settings = state.settings();
    Controls& controls = state.controls;

    controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, settings.ReadString(kSectionGeneral, "DjVuTargetOutputFile"));
    controls.SetText(ids::IDC_EDIT_INPUT_DJVU, settings.ReadString(kSectionGeneral, "DjVuTargetInputFile"));

    if (settings.ReadInt(kSectionGeneral, "CheckBsf") != 0)
        controls.SetCheck(ids::IDC_CHECK_BSF, true);
    controls.SetCheck(ids::IDC_RADIO_ALL, true);

    for (int id : kDisabledAtStart)
        controls.Enable(id, false);

    controls.SetComboItems(ids::IDC_COMBO_BSF, BsfComboItems());
    controls.SetComboSelection(ids::IDC_COMBO_BSF, 0);
    if (settings.ReadInt(kSectionGeneral, "CheckBg") != 0)
        controls.SetCheck(ids::IDC_CHECK_BG, true);
    SelectBsfItem(controls, settings.ReadInt(kSectionGeneral, "ComboBsf"));
    controls.Enable(ids::IDC_STATIC_SIZE, false);

    // The label shows the stored text as it is; the slider stops at the nearer end of its range.
    controls.SetSliderRange(ids::IDC_SLIDER_BG, kSliderBgLow, kSliderBgHigh);
    controls.SetText(ids::IDC_STATIC_BG_VALUE, settings.ReadString(kSectionGeneral, "SliderBg"));
    ShowSliderPosition(controls, settings.ReadInt(kSectionGeneral, "SliderBg"));

    ApplyStartLanguage(settings.ReadString(kSectionGeneral, kKeyLanguageName), state.paths.languagesFolder,
        {state.language, state.kept, controls, state.rows});
    UpdateSizeReport(state);

    // The rows read settingsPath from the state whenever they are built or drawn; the columns take the
    // captions of the language just applied.
    state.rows.CreateColumns(state.kept.Get(texts::STRING_LIST_COLUMN0), state.kept.Get(texts::STRING_LIST_COLUMN1));
}

void OnHelp(MainWindowState& state)
{
    const std::string page = state.paths.helpFolder + state.language.LocalizedText(texts::HELP_PATHNAME);
    if (!state.shell.OpenHelpPage(page))
        state.prompts.ShowMessage("Help file not found!");
}

}  // namespace quillory
