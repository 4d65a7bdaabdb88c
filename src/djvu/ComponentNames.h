#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// A component or include name may name a file in splitFolder: it is not empty, not "." or "..", and holds
// no '/' or '\'.
bool IsPlainComponentName(const std::string& name);

// The first name that is not plain; nothing when all are.
std::optional<std::string> FirstUnplainName(const std::vector<std::string>& names);

// The name of the split's index file beside the components: "index.djvu", or "index-N.djvu" with the
// smallest N from 1 when a component is named so (letter case ignored, as page files are looked up).
std::string IndexFileName(const std::vector<std::string>& componentNames);

// A chunk ID from the dump may name a chunk file (ID + ".cnk"): 1 to 4 ASCII letters or digits.
bool IsPlainChunkId(const std::string& id);

// The files of `folder` (ending in '/') whose names equal `name` ignoring ASCII letter case, as full paths.
std::vector<std::string> FilesIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace quillory
