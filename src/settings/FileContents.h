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

// Whether ReplaceFileContents could replace the file's bytes (without trying it).
bool CanReplaceFileContents(const std::string& path);

// From now on, this process reads and writes the file `path` (as spelt here) in memory only, starting from its
// present bytes (none when it cannot be read): for a settings file that cannot be written, so that the
// settings made at start hold until the program ends. Both operations above then always succeed on it.
void HoldFileInMemory(const std::string& path);

}  // namespace quillory
