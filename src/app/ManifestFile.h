#pragma once

#include <string>
#include <vector>

namespace quillory {

// Writes a manifest of the pics folder: `lines`, each ended by a newline, or no file at all when there are none.
// False when the file could not be written or removed.
bool WriteManifestLines(const std::string& path, const std::vector<std::string>& lines);

// The fields of `text` between the separators (a manifest's line at its tabs); one for a text without any.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace quillory
