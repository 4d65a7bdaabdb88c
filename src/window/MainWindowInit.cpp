/*
 * Brings the main window's controls from the stored settings to their starting state and answers
 * the Help command. Initialisation fills the fields, boxes and slider from section General first,
 * then applies the start language, and creates the list's columns last, because their captions
 * come from `state.kept`, which is handed to the language step. Help builds its page path and its
 * messages from `state.language`, handed to that same step.
 */
#include "window/MainWindowInit.h"

#include "app/ControlIds.h"
#include "convert/ConversionParameters.h"
#include "convert/SizeReport.h"
#include "i18n/ApplyLanguage.h"
#include "i18n/FilledText.h"
#include "i18n/LanguageFiles.h"
#include "window/ListCommands.h"

#include <filesystem>

namespace quillory {

void InitMainWindow(MainWindowState& state)
{
    const SettingsStore settings = state.settings();
    Controls& controls = state.controls;

    controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, settings.ReadString(kSectionGeneral, "DjVuTargetOutputFile"));
    controls.SetText(ids::IDC_EDIT_INPUT_DJVU, settings.ReadString(kSectionGeneral, "DjVuTargetInputFile"));

    // Zero leaves the box untouched, so a stored 0 relies on it starting out unchecked.
    if (settings.ReadInt(kSectionGeneral, "CheckBsf") != 0)
        controls.SetCheck(ids::IDC_CHECK_BSF, true);
    controls.SetCheck(ids::IDC_RADIO_ALL, true);

    DisableListControls(controls);

    controls.SetComboItems(ids::IDC_COMBO_BSF, BsfComboItems());
    // Item 0 is current before the stored choice is looked up; both selections need the items
    // filled in above.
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
    const LanguageTable& language = state.language;
    // Plain concatenation: the separator has to come from one of the two parts.
    const std::string page = state.paths.helpFolder + language.LocalizedText(texts::HELP_PATHNAME);
    // With an error code `exists` does not throw; a path that cannot be examined gives false and
    // is reported as missing.
    std::error_code error;
    if (!std::filesystem::exists(page, error))
        state.prompts.ShowMessage(language.AddedText(texts::STRING_HELP_NOT_FOUND) + "\n"
            + FilledText(language.AddedText(texts::STRING_HELP_PAGE_MISSING), {page}));
    else if (!state.shell.OpenHelpPage(page))
        state.prompts.ShowInformation(language.AddedText(texts::STRING_HELP_NO_BROWSER) + "\n" + page);
}

}  // namespace quillory
