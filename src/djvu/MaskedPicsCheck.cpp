/*
 * Finds out whether pics that were encoded with a page's mask still match that page in the target.
 * The manifest picks out the pics concerned and gives the factor and hash of each; RenderPageMasks
 * then renders those pages at the same factors, and the first answer with another hash, or without
 * a mask, ends the check with a message.
 */
#include "djvu/MaskedPicsCheck.h"

#include "app/MaskManifest.h"
#include "djvu/PageMasks.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"

namespace quillory {

std::optional<std::string> StaleMaskedPic(const AppPaths& paths, const LanguageTable& language,
    const std::string& targetPath, const std::vector<PicForPage>& pics, const std::string& answerFolder,
    std::size_t jobs)
{
    const MaskManifest manifest = ReadMaskManifest(paths.picsFolder);
    if (manifest.empty())
        return std::nullopt;
    // Entry i of orders, masked and hashes belongs to one pic, and answers is read by the same
    // index, so the three must grow together.
    std::vector<MaskOrder> orders;
    std::vector<const PicForPage*> masked;
    std::vector<std::string> hashes;
    for (const PicForPage& pic : pics) {
        const auto found = manifest.find(FileNameOf(pic.picPath));
        if (found == manifest.end())
            continue;
        orders.push_back({pic.pageNumber, found->second.factor, {}});
        masked.push_back(&pic);
        hashes.push_back(found->second.hash);
    }
    const std::vector<MaskAnswer> answers = RenderPageMasks(paths, language, targetPath, orders, answerFolder, jobs);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i].kind != MaskAnswer::Kind::Mask || answers[i].hash != hashes[i])
            return FilledText(language.AddedText(texts::STRING_MASK_STALE),
                {FileNameOf(masked[i]->picPath), IntToText(masked[i]->pageNumber), targetPath});
    }
    return std::nullopt;
}

}  // namespace quillory
