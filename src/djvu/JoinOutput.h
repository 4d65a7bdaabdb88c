#pragma once

#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"
#include "platform/UserPrompts.h"

#include <optional>
#include <string>

namespace quillory {

// The file beside the output that the join writes first: "." + the output's name + ".joining".
std::string JoiningPath(const std::string& outputPath);

// What the join reads: the split's index (beside its components, as they are now) and, when the target has
// thumbnails, their width.
struct JoinSource {
    std::string indexPath;
    std::optional<int> thumbnailWidth;
};

// Joins the split target into the output document: djvmcvt -b writes the joining file, djvused makes its
// thumbnails afresh when the target has them, and the joining file replaces the output only when the tools
// succeeded, with the older output's permission bits (and owner, when allowed). An output path that is a symbolic link
// stays one: the file it points at is replaced, and the joining file lies beside that file. False after a failure has
// been shown; an older file at the output path is then untouched.
bool JoinOutput(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts, const JoinSource& source,
    const std::string& outputPath);

}  // namespace quillory
