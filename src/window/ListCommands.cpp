/*
 * Carries out the commands that fill, extend and cut the list of image files. state.files holds
 * the entries and state.rows shows them, and row i must stand for entry i, so a change goes to the
 * files first and the rows are rebuilt from them. After that come the selection, the enabled
 * controls, the action buttons and the size report. Opening files or a folder and dropping items
 * replace the list and end in RefreshAfterFill; adding and removing do their own, gentler refresh.
 */
#include "window/ListCommands.h"

#include "app/ActionButtons.h"
#include "app/ControlIds.h"
#include "convert/ConversionParameters.h"
#include "convert/SizeReport.h"
#include "filelist/AcceptedInputs.h"
#include "filelist/InputFilter.h"
#include "filelist/ListRows.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace quillory {

namespace {

// The controls that only a filled list enables, apart from the output pair and the BSF and quality controls.
constexpr std::array kFilledListControls = {ids::IDC_BUTTON_REMOVE, ids::IDC_BUTTON_FIND_PAGES,
    ids::IDC_STATIC_PARAMETERS, ids::IDC_CHECK_BSF, ids::IDC_CHECK_BG, ids::IDC_BUTTON_CONVERT, ids::IDC_BUTTON_CURRENT,
    ids::IDC_BUTTON_INPUT_DJVU, ids::IDC_EDIT_INPUT_DJVU, ids::IDC_BUTTON_CLEAR_CURRENT, ids::IDC_STATIC_APPLY_TO,
    ids::IDC_RADIO_ALL, ids::IDC_RADIO_CURRENT};

// What an empty list disables.
constexpr std::array kEmptyListControls
    = {ids::IDC_BUTTON_REMOVE, ids::IDC_BUTTON_FIND_PAGES, ids::IDC_STATIC_PARAMETERS, ids::IDC_CHECK_BSF,
        ids::IDC_CHECK_BG, ids::IDC_COMBO_BSF, ids::IDC_SLIDER_BG, ids::IDC_STATIC_BG_VALUE, ids::IDC_BUTTON_CONVERT,
        ids::IDC_BUTTON_VIEW, ids::IDC_BUTTON_CURRENT, ids::IDC_BUTTON_INSERT_DJVU, ids::IDC_EDIT_OUTPUT_DJVU,
        ids::IDC_BUTTON_OUTPUT_DJVU, ids::IDC_BUTTON_INPUT_DJVU, ids::IDC_EDIT_INPUT_DJVU,
        ids::IDC_BUTTON_CLEAR_CURRENT, ids::IDC_STATIC_APPLY_TO, ids::IDC_RADIO_ALL, ids::IDC_RADIO_CURRENT};

// The output pair is enabled when Source names a DjVu file. The BSF and quality controls are left
// to RefreshAfterFill, since they depend on saved settings.
void EnableListControls(Controls& controls)
{
    for (int id : kFilledListControls)
        controls.Enable(id, true);
    if (IsDjVuFileName(controls.GetText(ids::IDC_EDIT_INPUT_DJVU))) {
        controls.Enable(ids::IDC_EDIT_OUTPUT_DJVU, true);
        controls.Enable(ids::IDC_BUTTON_OUTPUT_DJVU, true);
    }
}

// A row that exists becomes current; any other index marks none.
void SelectExistingRow(FileListView& rows, int row)
{
    if (row >= 0 && row < rows.GetRowCount())
        rows.SelectRow(row);
}

// Both are emptied together, so that no row is left pointing at an entry that is gone.
void ClearList(MainWindowState& state)
{
    state.rows.ClearRows();
    state.files.Clear();
}

void AppendAll(FileList& files, const std::vector<FileEntry>& entries)
{
    for (const FileEntry& entry : entries)
        files.Append(entry);
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The folder test of a drop: the item becomes the program's working folder when it is one.
bool MakeWorkingFolder(const std::string& path)
{
    std::error_code error;
    // Changing the folder is itself the test: it fails for a file or a folder that can't be
    // entered. When it succeeds, relative paths are resolved against the new folder from then on.
    std::filesystem::current_path(path, error);
    return !error;
}

// The open-file dialog of the image files, starting in the folder of the setting `startKey`, which takes the
// folder of the picked files. Nothing when the dialog was cancelled.
std::optional<std::vector<std::string>> PickImageFiles(
    MainWindowState& state, FileDialogs& dialogs, const std::string& startKey)
{
    const SettingsStore settings = state.settings();
    std::optional<PickedFiles> picked = dialogs.OpenImageFiles(
        BuildInputFilter(settings, state.language, state.kept), settings.ReadString(kSectionGeneral, startKey));
    if (!picked)
        return std::nullopt;
    // Written after the cancel test, so a cancelled dialog keeps the remembered folder.
    settings.WriteString(kSectionGeneral, startKey, FolderOf(picked->firstEntry));
    return std::move(picked->paths);
}

void ShowEmptyListState(MainWindowState& state)
{
    Controls& controls = state.controls;
    DisableListControls(controls);
    // With no row left there is no current file to apply parameters to, so the choice goes back to
    // all files.
    controls.SetCheck(ids::IDC_RADIO_ALL, true);
    controls.SetCheck(ids::IDC_RADIO_CURRENT, false);
    ShowGlobalParameters(state);
    // The size text is not among the controls that DisableListControls turns off.
    controls.Enable(ids::IDC_STATIC_SIZE, false);
}

// The row of the added entry that sorts last: the last row of its name.
int LastRowNamed(const FileList& files, const std::string& name)
{
    // Searched from the end because equal names lie together in the sorted list: for a, b, b the
    // name b gives row 2. The -1 for no match is harmless to SelectExistingRow.
    for (int i = files.Count() - 1; i >= 0; --i) {
        if (NamesEqual(files.At(i).name, name))
            return i;
    }
    return -1;
}

}  // namespace

// Turns off more than EnableListControls turns on again: the BSF and quality values, View and
// Insert in DjVu have conditions of their own.
void DisableListControls(Controls& controls)
{
    for (int id : kEmptyListControls)
        controls.Enable(id, false);
}

void RebuildRows(MainWindowState& state)
{
    // The notes tell why a search found no page; dropping them here means that rebuilt rows start
    // unmarked.
    state.pageNotes.clear();
    RebuildRows(state.files, state.rows, state.settings());
}

// Brings the window in line with a list that was just replaced. Sorting has to come before the
// rows are built, else row and entry indices would differ.
void RefreshAfterFill(MainWindowState& state)
{
    const SettingsStore settings = state.settings();
    Controls& controls = state.controls;
    state.files.SortByName();
    RebuildRows(state);
    EnableListControls(controls);
    if (settings.ReadInt(kSectionGeneral, "CheckBsf") != 0)
        controls.Enable(ids::IDC_COMBO_BSF, true);
    if (settings.ReadInt(kSectionGeneral, "CheckBg") != 0) {
        controls.Enable(ids::IDC_SLIDER_BG, true);
        controls.Enable(ids::IDC_STATIC_BG_VALUE, true);
    }
    SelectExistingRow(state.rows, 0);
    // This section holds the files' own parameters under their names. Without the deletion, a file
    // of the new list would take over those of an earlier file with the same name.
    settings.DeleteSection(kSectionCurrent);
    UpdateActionButtons(state);
    controls.Enable(ids::IDC_STATIC_SIZE, true);
    UpdateSizeReport(state);
}

void FillFromFolder(MainWindowState& state, const std::string& folder)
{
    std::optional<std::vector<FileEntry>> accepted = AcceptedFilesOfFolder(folder, state.settings());
    // No value keeps the present files; a value, even an empty one, replaces them.
    if (accepted) {
        ClearList(state);
        AppendAll(state.files, *accepted);
    }
    if (state.files.Count() == 0)
        return;
    RefreshAfterFill(state);
}

void OnOpenFiles(MainWindowState& state, FileDialogs& dialogs)
{
    std::optional<std::vector<std::string>> picked = PickImageFiles(state, dialogs, "GraphFilesOpenDir");
    if (!picked)
        return;
    ClearList(state);
    AppendAll(state.files, AcceptedFiles(*picked, state.settings()));
    RefreshAfterFill(state);
}

void OnOpenFolder(MainWindowState& state, FileDialogs& dialogs)
{
    const SettingsStore settings = state.settings();
    std::optional<std::string> folder = dialogs.BrowseForFolder(
        state.kept.Get(texts::STRING_CHOOSE_INPUT_FILES), settings.ReadString(kSectionGeneral, "StartFolderInput"));
    if (!folder)
        return;
    // Saved before the filling, so the folder is remembered even when it holds no accepted file.
    settings.WriteString(kSectionGeneral, "StartFolderInput", *folder);
    FillFromFolder(state, *folder);
}

void OnAddFiles(MainWindowState& state, FileDialogs& dialogs)
{
    std::optional<std::vector<std::string>> picked = PickImageFiles(state, dialogs, "AddGraphFilesOpenDir");
    if (!picked)
        return;
    // The additions are gathered in a list of their own, so that they can be sorted apart and the
    // last of them found again after the merge.
    FileList added;
    AppendAll(added, AcceptedFiles(*picked, state.settings()));
    // When nothing was accepted, the present list and its selection stay as they are.
    if (added.Count() == 0)
        return;
    AppendAll(state.files, added.entries());

    state.files.SortByName();
    added.SortByName();
    RebuildRows(state);
    // Selects the addition that sorts last: b and d added to a and c give a, b, c, d, and row 3
    // becomes current.
    SelectExistingRow(state.rows, LastRowNamed(state.files, added.At(added.Count() - 1).name));
    EnableListControls(state.controls);
    UpdateActionButtons(state);
    state.controls.SetCheck(ids::IDC_RADIO_ALL, true);
    state.controls.SetCheck(ids::IDC_RADIO_CURRENT, false);
    OnApplyToAll(state);
    state.controls.Enable(ids::IDC_STATIC_SIZE, true);
    UpdateSizeReport(state);
}

void OnRemoveFile(MainWindowState& state)
{
    if (state.rows.GetRowCount() == 0) {
        state.prompts.ShowMessage("The filelist is empty.");
        return;
    }
    const int row = state.rows.GetCurrentRow();
    // The list may have rows without a current one; nothing is asked or removed then.
    if (row < 0 || row >= state.files.Count())
        return;
    const std::string question = state.language.LocalizedText(texts::STRING_REMOVE_FILE) + " \""
        + state.files.At(row).name + "\" " + state.language.LocalizedText(texts::STRING_FROM_LIST);
    if (!state.prompts.AskOkCancel(question))
        return;

    state.files.RemoveAt(row);
    RebuildRows(state);
    // The next file moves up into the removed row's place. Removing the last of three (row 2)
    // gives min(2, 1) = 1, the new last row; an emptied list gives -1, which selects none.
    SelectExistingRow(state.rows, std::min(row, state.files.Count() - 1));
    if (state.files.Count() > 0)
        FollowSelection(state);
    else
        ShowEmptyListState(state);
    UpdateActionButtons(state);
    UpdateSizeReport(state);  // of the pics of the list that is left
}

void OnDropFiles(MainWindowState& state, const std::vector<std::string>& items)
{
    if (items.empty())
        return;
    const std::string& first = items.front();
    // The first item alone decides whether the drop is a folder. The name is tested first, so an
    // item with an image file's name never changes the working folder.
    if (!IsImageFileName(first) && MakeWorkingFolder(first)) {
        FillFromFolder(state, first);
        return;
    }

    const SettingsStore settings = state.settings();
    const std::vector<FileEntry> accepted = AcceptedFiles(items, settings);
    // Tested before the list is cleared, so a drop with nothing acceptable keeps the present
    // files.
    if (accepted.empty())
        return;
    ClearList(state);
    for (const FileEntry& entry : accepted) {
        // The name alone is not enough here: a folder may be called "p01.tif", and it is left out.
        if (IsImageFileName(entry.path) && !IsFolder(entry.path))
            state.files.Append(entry);
    }
    RefreshAfterFill(state);
}

}  // namespace quillory
