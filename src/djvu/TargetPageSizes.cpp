/*
 * Finds the page sizes by walking the target itself, and falls back on its directory only when
 * that walk succeeds but meets no page. The first page file that fails ends the reading with its
 * message, so sizes gathered before it are not handed back as a partial list.
 */
#include "djvu/TargetPageSizes.h"

#include "djvu/ComponentNames.h"
#include "djvu/DocumentDirectory.h"
#include "djvu/WalkErrorText.h"
#include "i18n/FilledText.h"

#include <filesystem>

namespace quillory {

WalkResult<std::vector<PageSize>> ReadTargetPageSizes(const std::string& targetPath, const LanguageTable& language)
{
    WalkResult<std::vector<PageSize>> sizes = ReadPageSizes(targetPath);
    if (!sizes.ok())
        return {{}, WalkErrorText(sizes.error, language)};
    if (!sizes.value.empty())
        return sizes;
    DirectoryReading reading = ReadDocumentDirectory(targetPath);
    // An unreadable directory gives the empty list as a success here, as does one that is not
    // indirect.
    if (!reading.ok() || !reading.directory.indirect)
        return sizes;
    const std::filesystem::path folder = std::filesystem::path(targetPath).parent_path();
    for (const ComponentFile& file : reading.directory.files) {
        if (file.type != 'P')
            continue;
        if (!IsPlainComponentName(file.saveName))
            return {
                {}, FilledText(language.AddedText(texts::STRING_PAGE_FILE_NOT_BESIDE), {file.saveName, targetPath})};
        WalkResult<PageSize> page = ReadPageSize((folder / file.saveName).string());
        if (!page.ok())
            return {{}, WalkErrorText(page.error, language)};
        sizes.value.push_back(page.value);
    }
    return sizes;
}

}  // namespace quillory
