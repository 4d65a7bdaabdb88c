#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The split target's own work files in splitFolder.
inline constexpr const char* kDumpFileName = "dump.txt";
inline constexpr const char* kIndexFileName = "index.djvu";
inline constexpr const char* kChunkFileExtension = ".cnk";

// A component or include name may name a file in splitFolder: it is not empty, not "." or "..", holds no
// '/' or '\', and is none of the work files (index.djvu, dump.txt, a name ending in ".cnk"), letter case
// ignored.
bool IsPlainComponentName(const std::string& name);

// The first name that is not plain; nothing when all are.
std::optional<std::string> FirstUnplainName(const std::vector<std::string>& names);

// A chunk ID from the dump may name a chunk file (ID + ".cnk"): 1 to 4 ASCII letters or digits.
bool IsPlainChunkId(const std::string& id);

// The files of `folder` (ending in '/') whose names equal `name` ignoring ASCII letter case, as full paths.
std::vector<std::string> FilesIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace quillory
