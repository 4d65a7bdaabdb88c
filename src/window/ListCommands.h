#pragma once

#include "app/MainWindowState.h"
#include "platform/FileDialogs.h"

#include <string>
#include <vector>

namespace quillory {

// The commands that fill and edit the file list. Each rebuilds every row afterwards (typed numbers are
// lost), marks a current row and brings the controls into line. Files that are not accepted inputs by the
// naming settings of the moment are skipped without a message.

// Disables what needs a filled list: an empty list, and the window until a list is filled.
void DisableListControls(Controls& controls);

// `RebuildRows` of the window's list; the marks of Find pages go with the old rows.
void RebuildRows(MainWindowState& state);
// `RefreshAfterFill`: the ending of a replacing command: sorted, rows rebuilt, the list's controls enabled,
// row 0 current, section Current deleted, the action buttons updated.
void RefreshAfterFill(MainWindowState& state);
// `FillFromFolder`: the list replaced by the accepted files of `folder` (not its sub-folders). A folder that
// cannot be listed keeps the entries; when the list ends up empty nothing else changes.
void FillFromFolder(MainWindowState& state, const std::string& folder);

// `OnOpenFiles`: IDC_BUTTON_OPEN_FILES; the list replaced by the accepted picked files (GraphFilesOpenDir).
void OnOpenFiles(MainWindowState& state, FileDialogs& dialogs);
// `OnOpenFolder`: IDC_BUTTON_OPEN_FOLDER; FillFromFolder of a folder picked in the browser (StartFolderInput).
void OnOpenFolder(MainWindowState& state, FileDialogs& dialogs);
// `OnAddFiles`: IDC_BUTTON_ADD; the accepted picked files added (AddGraphFilesOpenDir), the one that sorts
// last current, "All files" checked; section Current kept.
void OnAddFiles(MainWindowState& state, FileDialogs& dialogs);
// `OnRemoveFile`: IDC_BUTTON_REMOVE; the current entry removed after a question; the last one brings the
// window back to its empty state.
void OnRemoveFile(MainWindowState& state);
// `OnDropFiles`: items dropped on the list, full paths in drop order. A first item that is a folder (it
// becomes the working folder) fills the list from it; otherwise the accepted dropped files replace the list.
void OnDropFiles(MainWindowState& state, const std::vector<std::string>& items);

}  // namespace quillory
