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

// Checked again just before the output replaces `name`, the file that JoinDestination found, in the folder open as
// `folderFd`: since OutputRefusal the node may have been replaced by a device, a FIFO, a socket or a link to one
// (or a loop of links). Its refusal as OutputRefusal words it (`destination` the node's path); nothing when it is
// a regular file, a link to one, or not there.
std::optional<std::string> ReplacedNodeRefusal(int folderFd, const std::string& name, const std::string& outputPath,
    const std::string& destination, const LanguageTable& language);

}  // namespace quillory
