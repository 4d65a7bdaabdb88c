#include "djvu/ComponentNames.h"

#include "filelist/PathHelpers.h"

#include <algorithm>
#include <filesystem>

namespace quillory {

bool IsPlainComponentName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos;
}

std::optional<std::string> FirstUnplainName(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (!IsPlainComponentName(name))
            return name;
    }
    return std::nullopt;
}

std::string IndexFileName(const std::vector<std::string>& componentNames)
{
    auto taken = [&](const std::string& candidate) {
        return std::any_of(componentNames.begin(), componentNames.end(),
            [&](const std::string& name) { return ToLowerAscii(name) == candidate; });
    };
    std::string name = "index.djvu";
    for (int n = 1; taken(name); ++n)
        name = "index-" + std::to_string(n) + ".djvu";
    return name;
}

bool IsPlainChunkId(const std::string& id)
{
    auto isLetterOrDigit
        = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    return !id.empty() && id.size() <= 4 && std::all_of(id.begin(), id.end(), isLetterOrDigit);
}

FolderFiles::FolderFiles(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            std::string name = entry.path().filename().string();
            m_byLowerName.emplace(ToLowerAscii(name), folder + name);
        }
    }
}

std::vector<std::string> FolderFiles::IgnoringCase(const std::string& name) const
{
    std::vector<std::string> found;
    auto [first, last] = m_byLowerName.equal_range(ToLowerAscii(name));
    for (auto file = first; file != last; ++file)
        found.push_back(file->second);
    return found;
}

}  // namespace quillory
