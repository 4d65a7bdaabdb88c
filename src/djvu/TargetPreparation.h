#pragma once

#include "app/AppPaths.h"
#include "djvu/JoinOutput.h"
#include "djvu/StructureDump.h"
#include "djvu/Thumbnails.h"
#include "i18n/LanguageTable.h"
#include "platform/UserPrompts.h"

#include <optional>
#include <string>

namespace quillory {

// The split target: its structure dump (its pages named by the split), its page count, what the join reads and
// its thumbnails.
struct PreparedTarget {
    StructureDump dump;
    int pageCount = 0;
    JoinSource join;
    std::optional<SplitThumbnails> thumbnails;
};

// Whose the output is: the user's, which must not lie in the work folders, or the program's own file there.
enum class OutputOwner { user, program };

// The preparation of an insertion: the checks of the target, the output (its folder exists and can be
// written, it is no folder and none of the target's files), the files that must not lie in the work folders
// and the pics folder; the emptied splitFolder and work folder; an indirect target bundled into the work folder;
// the dump (djvudumpm); the checks of the names the split and the rebuild will use (every file name of the dump
// and of the target's directory is a plain name, each save name is its file's id, the dump's pages are the
// directory's, every chunk ID can name a chunk file); the split (djvmcvt -i, the index under a name no component
// has), its page files as its index names them, its thumbnails and the page count. Nothing when a step failed;
// its message, if it has one, has been shown.
std::optional<PreparedTarget> PrepareTarget(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const std::string& targetPath, const std::string& outputPath, OutputOwner outputOwner = OutputOwner::user);

}  // namespace quillory
