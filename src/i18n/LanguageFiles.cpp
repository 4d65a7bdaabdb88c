#include "i18n/LanguageFiles.h"

#include "settings/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// The base name of a language file's name; none when the name does not pass the filter.
std::optional<std::string> LanguageBaseName(const std::string& fileName)
{
    std::size_t dot = fileName.rfind('.');
    if (fileName.starts_with('.') || dot == std::string::npos || fileName.substr(dot + 1) != "ini")
        return std::nullopt;
    return fileName.substr(0, dot);
}

// Calls `visit` with the base name and path of each language file, in enumeration order, until it returns false.
void ForEachLanguageFile(
    const std::string& languagesFolder, const std::function<bool(const std::string&, const std::string&)>& visit)
{
    std::error_code error;
    for (fs::directory_iterator it(languagesFolder, error), end; !error && it != end; it.increment(error)) {
        std::string fileName = it->path().filename().string();
        std::optional<std::string> baseName = LanguageBaseName(fileName);
        std::error_code ignored;
        if (baseName && !it->is_directory(ignored) && !visit(*baseName, languagesFolder + fileName))
            return;
    }
}

}  // namespace

std::vector<LanguageEntry> ListLanguageFiles(const std::string& languagesFolder)
{
    std::vector<LanguageEntry> entries;
    ForEachLanguageFile(languagesFolder, [&](const std::string& baseName, const std::string& path) {
        entries.push_back({baseName, path, ReadString(path, kSectionGeneral, kKeyLanguageName)});
        return true;
    });
    return entries;
}

std::string FindLanguageFile(const std::string& languagesFolder, const std::string& name)
{
    std::string found;
    ForEachLanguageFile(languagesFolder, [&](const std::string& baseName, const std::string& path) {
        if (baseName == name)
            found = path;
        return found.empty();
    });
    return found;
}

}  // namespace quillory
