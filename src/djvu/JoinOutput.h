#pragma once

#include "app/AppPaths.h"
#include "platform/UserPrompts.h"

#include <string>

namespace quillory {

// The file beside the output that the join writes first: "." + the output's name + ".joining".
std::string JoiningPath(const std::string& outputPath);

// Joins the split target (splitFolder's index and components, as they are now) into the output document:
// djvmcvt -b writes the joining file, which replaces the output only when the tool succeeded, with the
// older output's permission bits (and owner, when allowed). An output path that is a symbolic link stays
// one: the file it points at is replaced, and the joining file lies beside that file. False after a
// failure has been shown; an older file at the output path is then untouched.
bool JoinOutput(const AppPaths& paths, UserPrompts& prompts, const std::string& outputPath);

}  // namespace quillory
