#pragma once

#include "filelist/FileList.h"
#include "settings/SettingsStore.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The files that the list commands take in, by the naming rule read from `settings` when called.

// Picked or dropped files, in the given order: {FileNameOf(p), p} for each full path p that is an accepted input.
std::vector<FileEntry> AcceptedFiles(const std::vector<std::string>& paths, const SettingsStore& settings);

// The accepted files of one folder, in the order the file system lists them: folders and names beginning
// with "." are skipped, sub-folders are not searched. Nothing when the folder cannot be listed.
std::optional<std::vector<FileEntry>> AcceptedFilesOfFolder(const std::string& folder, const SettingsStore& settings);

}  // namespace quillory
