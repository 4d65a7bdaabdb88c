#pragma once

#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// Whether `path` lies inside `folder`, also through links or another spelling of either.
bool LiesInside(const std::string& path, const std::string& folder);

// The message that refuses the first of `files` (a run's scans, target, output) lying inside the work folder
// of `paths`, which the run empties; nothing when none does.
std::optional<std::string> WorkFolderRefusal(
    const AppPaths& paths, const LanguageTable& language, const std::vector<std::string>& files);

}  // namespace quillory
