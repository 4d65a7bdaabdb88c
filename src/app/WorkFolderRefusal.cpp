/*
 * Finds the first of a run's files that lies inside the work folder and words the message that
 * refuses it. Both paths are resolved before they are compared.
 */
#include "app/WorkFolderRefusal.h"

#include "i18n/FilledText.h"

#include <algorithm>
#include <filesystem>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// The path with its links resolved as far as they exist, without "." or "..".
fs::path Resolved(const std::string& path)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::path(path).lexically_normal() : resolved;
}

}  // namespace

bool LiesInside(const std::string& path, const std::string& folder)
{
    const fs::path inner = Resolved(path);
    fs::path outer = Resolved(folder);
    // A trailing slash leaves an empty last component that would match nothing in the inner path,
    // so "/w/tmp/" is cut to "/w/tmp".
    if (outer.filename().empty())
        outer = outer.parent_path();
    // Whole components are compared, so "/w/tmp2/a" is not inside "/w/tmp". The folder itself does
    // not count as inside either.
    const auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end() && inner != outer;
}

std::optional<std::string> WorkFolderRefusal(
    const AppPaths& paths, const LanguageTable& language, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        if (!file.empty() && LiesInside(file, paths.workFolder))
            return FilledText(language.AddedText(texts::STRING_INSIDE_WORK_FOLDER), {file, paths.workFolder});
    }
    return std::nullopt;
}

}  // namespace quillory
