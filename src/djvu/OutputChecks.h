#pragma once

#include "i18n/LanguageTable.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The file the output path names: a symbolic link is followed to the file it points at (which need not
// exist yet), so that the link stays a link when the output replaces that file.
std::string JoinDestination(const std::string& outputPath);

// Why an insertion cannot write the output, checked before any work: the output path leads through its links to
// a device, a FIFO or a socket, or to no end (a loop); it is a folder; the
// folder it is written in does not exist or cannot be written (a file is made in it and removed); it is one of
// `targetFiles` (the target and, for an indirect target, its component files), also through a link or another path.
// Nothing when it can.
std::optional<std::string> OutputRefusal(
    const std::string& outputPath, const std::vector<std::string>& targetFiles, const LanguageTable& language);

}  // namespace quillory
