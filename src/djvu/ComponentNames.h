#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// A component or include name may name a file in splitFolder: it is not empty, not "." or "..", and holds
// no '/' or '\' (nor a line break, which would break the structure dump's lines).
bool IsPlainComponentName(const std::string& name);

// djvumake takes an INCL name that is plain and holds no ':'.
bool IsIncludableName(const std::string& name);

// The name as a message shows it: valid UTF-8 as it is, control characters and every other byte as \xHH.
std::string EscapedName(const std::string& name);
// A message as it is shown: valid UTF-8 and line breaks as they are, every other byte as \xHH.
std::string EscapedText(const std::string& text);

// The first name that is not plain; nothing when all are.
std::optional<std::string> FirstUnplainName(const std::vector<std::string>& names);

// The name of the split's index file beside the components: "index.djvu", or "index-N.djvu" with the
// smallest N from 1 when a component is named so (letter case ignored, as page files are looked up).
std::string IndexFileName(const std::vector<std::string>& componentNames);

// A chunk ID from the dump may name a chunk file (ID + ".cnk"): 1 to 4 ASCII letters or digits.
bool IsPlainChunkId(const std::string& id);

// The regular files of a folder (its path ending in '/'), read once and looked up by name.
class FolderFiles {
public:
    explicit FolderFiles(const std::string& folder);

    // The files whose names equal `name` ignoring ASCII letter case, as full paths.
    std::vector<std::string> IgnoringCase(const std::string& name) const;

private:
    std::multimap<std::string, std::string> m_byLowerName;
};

}  // namespace quillory
