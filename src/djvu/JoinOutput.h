#pragma once

#include "app/AppPaths.h"
#include "i18n/LanguageTable.h"
#include "platform/UserPrompts.h"

#include <functional>
#include <optional>
#include <string>

namespace quillory {

// Whether `path` is a file the join of `outputPath` writes first, beside it: "." + the output's name + a unique
// part + ".joining".
bool IsJoiningPathOf(const std::string& path, const std::string& outputPath);

// What the join reads: the split's index (beside its components, as they are now; the rebuilt pages' thumbnails
// renewed in them).
struct JoinSource {
    std::string indexPath;
};

// What becomes of a file already at the output path: replaced by the joined one (a whole output), or kept, the
// joined one then going under a name of its own beside it (the pages of a stopped run).
enum class OlderOutput { replaced, kept };

// Joins the split target into the output document: djvmcvt -b writes a joining file of this run's own, recorded in
// the work folder while it exists, and the joining file takes its name only when the tool succeeded: the output's,
// with the older output's permission bits (and owner, when allowed), or, when an older output is kept, the first of
// StoppedOutputPath's names not taken. An output path that is a symbolic link stays one: the file it points at is
// replaced, and the joining file lies beside that file. The path written (the output path when the output was
// written); none after a failure has been shown, when an older file at the output path is untouched.
std::optional<std::string> JoinOutput(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const JoinSource& source, const std::string& outputPath, OlderOutput older = OlderOutput::replaced);

// How a joined file is placed, asked once the tool has succeeded; nothing: the joined file is removed, and nothing
// is shown.
using JoinPlacement = std::function<std::optional<OlderOutput>()>;
// As above, the placement decided only when the joined file is there.
std::optional<std::string> JoinOutput(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const JoinSource& source, const std::string& outputPath, const JoinPlacement& placement);

// The name beside `outputPath` for the pages of a stopped run: "BOOK.out.stopped.djvu" for "BOOK.out.djvu", then
// "BOOK.out.stopped-2.djvu" and so on (`number` from 1).
std::string StoppedOutputPath(const std::string& outputPath, int number);

}  // namespace quillory
