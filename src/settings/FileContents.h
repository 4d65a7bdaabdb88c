#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillory {

// The bytes of a file; empty for a missing file, nothing when the file exists but cannot be read.
std::optional<std::string> ReadFileContents(const std::string& path);

// Replaces the file's bytes (creating the file) by writing a temporary file in the same folder and
// renaming it over the file, so that the file holds either its old or its new bytes. A file or folder
// without write permission is left alone, even for the superuser. False when nothing was changed.
bool ReplaceFileContents(const std::string& path, std::string_view contents);

}  // namespace quillory
