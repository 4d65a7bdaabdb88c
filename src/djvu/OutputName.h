#pragma once

#include "settings/SettingsStore.h"

#include <string>

namespace quillory {

// The output path that Source proposes for target T: FolderOf(folderSource) (the Desktop, or T itself),
// FileNameOf(T) up to and including its last dot (nothing when it holds no dot), the suffix and ".djvu".
std::string SourceOutputName(
    const std::string& targetPath, const std::string& folderSource, const std::string& outSuffix);

// SourceOutputName with what the settings choose: the Desktop when CheckOutputDesktop reads non-zero, else
// the target's folder; the suffix EditOutSuffix.
std::string SourceOutputPath(
    const std::string& targetPath, const SettingsStore& settings, const std::string& desktopFolder);

// The output path that Dest gives in the chosen folder (ending in '/'): the folder, BaseNameOf(T), a dot,
// the suffix and ".djvu".
std::string DestOutputName(const std::string& folder, const std::string& targetPath, const std::string& outSuffix);

}  // namespace quillory
