#pragma once

#include <string>
#include <vector>

namespace quillory {

inline constexpr const char* kKeyLanguageName = "Language";

struct LanguageEntry {
    std::string baseName;  // the file name without its extension
    std::string path;  // languagesFolder + file name
    std::string displayName;  // Language of the file's section General; empty when missing
};

// The language files of `languagesFolder` (which ends in '/'), in the order the file system lists them:
// files, not folders, whose name does not begin with '.' and whose extension is exactly "ini".
std::vector<LanguageEntry> ListLanguageFiles(const std::string& languagesFolder);

// The path of the first language file whose base name equals `name`, letter case included; empty when none.
std::string FindLanguageFile(const std::string& languagesFolder, const std::string& name);

}  // namespace quillory
