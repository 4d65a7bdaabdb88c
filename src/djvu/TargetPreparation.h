#pragma once

#include "app/AppPaths.h"
#include "djvu/StructureDump.h"
#include "i18n/LanguageTable.h"
#include "platform/UserPrompts.h"

#include <optional>
#include <string>

namespace quillory {

// The split target: its structure dump and its page count.
struct PreparedTarget {
    StructureDump dump;
    int pageCount = 0;
};

// The preparation of an insertion: the checks of the target, the output and the pics folder, the emptied
// splitFolder, the dump (djvudumpm), the checks of the names the split and the rebuild will use (every file
// name of the dump and of the target's directory is a plain name inside splitFolder, each save name is its
// file's id, the dump's pages are the directory's, every chunk ID can name a chunk file), the split
// (djvmcvt -i) and the page count. Nothing when a step failed; its message, if it
// has one, has been shown.
std::optional<PreparedTarget> PrepareTarget(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const std::string& targetPath, const std::string& outputPath);

}  // namespace quillory
