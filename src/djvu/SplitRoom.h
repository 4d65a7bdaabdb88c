#pragma once

#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// What an insertion writes into the work folders, from the target's files (the target and, for an indirect
// one, its components) and the pics folder: the split (the target's bytes, and again for the bundled copy of
// an indirect target), the chunk files and the rebuilt pages (half the target's bytes more at most, measured
// on DjVuLibre's sample books), the pics they take in, and half a file-system block for each file written.
std::uint64_t SplitRoomNeeded(
    const std::vector<std::string>& targetFiles, std::size_t components, bool indirect, const std::string& picsFolder);

// The message that stops an insertion before the split when the work folder has less free space than
// SplitRoomNeeded, with both; nothing when it has room or its free space is unknown.
std::optional<std::string> SplitRoomRefusal(const AppPaths& paths, const LanguageTable& language,
    const std::string& targetPath, const std::vector<std::string>& targetFiles, std::size_t components, bool indirect);

}  // namespace quillory
