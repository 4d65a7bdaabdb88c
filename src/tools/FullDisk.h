#pragma once

#include "i18n/KeptTexts.h"
#include "tools/ToolCommand.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillory {

// The bytes an unprivileged user may still write on the file system that holds `path` (or, for a path not
// made yet, its nearest existing folder); none when it cannot be read.
std::optional<std::uint64_t> FreeBytesAt(const std::string& path);

// After a tool failed: "\nThe disk that holds \"folder\" is full (N KiB free)." in the language of `kept`, for
// each file system of the command's paths and working directory with less than 1 MiB free, once each; empty when
// none is.
std::string FullDiskRemark(const KeptTexts& kept, const ToolCommand& command, const std::string& workingDirectory = {});

}  // namespace quillory
