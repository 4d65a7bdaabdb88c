#pragma once

#include "i18n/LanguageTable.h"

#include <optional>
#include <string>

namespace quillory {

// The rules of the folder browser ("Create new folder" included); the dialog itself belongs to the front end.

// The folder a file or folder dialog opens at: the start folder (the last one used) when it is an existing folder,
// else the user's home folder, else the file-system root.
std::string BrowserOpeningFolder(const std::string& startFolder, const std::string& homeFolder);
// What the browser gives back for a selected folder: its path without final separators (the root stays "/").
std::string ChosenFolderPath(const std::string& selection);

// The path of a new folder `name` in the selected folder (one separator between them).
std::string NewFolderPath(const std::string& selection, const std::string& name);
// The folder a new folder is made in: the selected one, unless that is the folder made just before (which its
// making selected): then beside it, in its parent, so that several new folders are made side by side.
std::string NewFolderParent(const std::string& selection, const std::string& lastMade);

// What the browser does after the new-folder dialog closed.
struct NewFolderOutcome {
    std::string message;  // shown when not empty
    std::string select;  // the folder to select when not empty
    bool close = false;  // close the browser as cancelled
};
// The new-folder procedure: `name` is the dialog's text, nothing when it was cancelled (nothing happens).
// Created: the new folder selected, the browser stays open. Existing already: "The folder is existent: " and
// the path, that folder selected. Otherwise "Can't create folder " and the path, the browser closes; a path
// too long for the file system says so on a second line (STRING_PATH_TOO_LONG).
NewFolderOutcome CreateNewFolder(
    const std::string& selection, const std::optional<std::string>& name, const LanguageTable& language);

}  // namespace quillory
