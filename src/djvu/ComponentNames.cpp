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

std::vector<std::string> FilesIgnoringCase(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    std::error_code error;
    std::string wanted = ToLowerAscii(name);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && ToLowerAscii(entry.path().filename().string()) == wanted)
            found.push_back(folder + entry.path().filename().string());
    }
    return found;
}

}  // namespace quillory
