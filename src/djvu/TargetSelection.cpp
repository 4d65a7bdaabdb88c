/*
 * Handlers that take a target or an output from a dialog or from typing, and keep the two fields,
 * the stored settings and the action buttons in step. A changed target goes through
 * SourceOutputPath, whose proposal replaces what Dest held. The stored paths double as the last
 * text handled: the typed handlers compare a field with its setting to tell a change from a mere
 * visit.
 */
#include "djvu/TargetSelection.h"

#include "app/ActionButtons.h"
#include "app/ControlIds.h"
#include "djvu/OutputName.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"

#include <filesystem>

namespace quillory {

namespace {

// A folder, an empty text or a path that cannot be examined gives false; with the error_code the
// check does not throw.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Field and setting get the same text together, so that OnDestTyped finds no change after an
// output set here.
void SetOutput(MainWindowState& state, const std::string& output)
{
    state.controls.SetText(ids::IDC_EDIT_OUTPUT_DJVU, output);
    state.settings().WriteString(kSectionGeneral, "DjVuTargetOutputFile", output);
}

}  // namespace

void OnSource(MainWindowState& state, FileDialogs& dialogs, const SystemInfo& system)
{
    const SettingsStore settings = state.settings();
    const std::optional<std::string> picked
        = dialogs.OpenDjVuFile(FolderOf(settings.ReadString(kSectionGeneral, "DjVuTargetInputFile")));
    if (!picked)
        return;
    const std::string& target = *picked;
    state.controls.SetText(ids::IDC_EDIT_INPUT_DJVU, target);
    // Without this, OnSourceTyped would take the picked path for newly typed text and propose the
    // output again, over a folder chosen since in OnDest.
    settings.WriteString(kSectionGeneral, "DjVuTargetInputFile", target);
    state.controls.Enable(ids::IDC_EDIT_OUTPUT_DJVU, true);
    state.controls.Enable(ids::IDC_BUTTON_OUTPUT_DJVU, true);
    SetOutput(state, SourceOutputPath(target, settings, system.DesktopFolder()));
    UpdateActionButtons(state);
}

void OnDest(MainWindowState& state, FileDialogs& dialogs)
{
    const std::string target = state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU);
    if (!FileExists(target)) {
        state.prompts.ShowMessage(state.language.LocalizedText(texts::STRING_NO_INPUTDJVU));
        return;
    }
    const SettingsStore settings = state.settings();
    const std::optional<std::string> chosen = dialogs.BrowseForFolder(
        state.kept.Get(texts::STRING_CHOOSE_OUTPUT_FOLDER), settings.ReadString(kSectionGeneral, "StartFolderOutput"));
    if (!chosen)
        return;
    const std::string folder = WithFinalSeparator(*chosen);
    SetOutput(state, DestOutputName(folder, target, settings.ReadString(kSectionGeneral, "EditOutSuffix")));
    settings.WriteString(kSectionGeneral, "StartFolderOutput", folder);
    UpdateActionButtons(state);
}

void OnSourceTyped(MainWindowState& state, const SystemInfo& system)
{
    const SettingsStore settings = state.settings();
    const std::string target = state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU);
    if (target == settings.ReadString(kSectionGeneral, "DjVuTargetInputFile"))
        return;
    // Stored before the name check, so that a text that fails it is not handled a second time.
    settings.WriteString(kSectionGeneral, "DjVuTargetInputFile", target);
    if (!IsDjVuFileName(target))
        return;
    state.controls.Enable(ids::IDC_EDIT_OUTPUT_DJVU, true);
    state.controls.Enable(ids::IDC_BUTTON_OUTPUT_DJVU, true);
    SetOutput(state, SourceOutputPath(target, settings, system.DesktopFolder()));
    UpdateActionButtons(state);
}

void OnDestTyped(MainWindowState& state)
{
    const std::string output = state.controls.GetText(ids::IDC_EDIT_OUTPUT_DJVU);
    if (output == state.settings().ReadString(kSectionGeneral, "DjVuTargetOutputFile"))
        return;
    // The field gets its own text back; the setting is what changes.
    SetOutput(state, output);
    UpdateActionButtons(state);
}

}  // namespace quillory
