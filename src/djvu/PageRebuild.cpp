#include "djvu/PageRebuild.h"

#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/IffWalker.h"
#include "djvu/InsertionMessages.h"
#include "djvu/PageAssembly.h"
#include "djvu/StopAdvice.h"
#include "settings/NumberRule.h"

#include <filesystem>

namespace quillory {

namespace {

EntryOutcome Show(UserPrompts& prompts, const std::string& message, EntryOutcome outcome)
{
    prompts.ShowMessage(message);
    return outcome;
}

// The one split file of the page, whatever its letter case; else the message why there is none.
std::optional<std::string> FindPageFile(const std::string& split, const std::string& pageFileName, UserPrompts& prompts)
{
    std::vector<std::string> files = FilesIgnoringCase(split, pageFileName);
    if (files.size() == 1)
        return files[0];
    if (files.empty())
        prompts.ShowMessage("The page file \"" + pageFileName + "\" is not found in the split target.");
    else
        prompts.ShowMessage("The page file name \"" + pageFileName
            + "\" is ambiguous: the split target holds several files of that name in different letter case.");
    return std::nullopt;
}

// djvumake, run in splitFolder, replaces the page; then the page gets its own INFO gamma and flags back.
EntryOutcome AssemblePage(const RebuildContext& context, const std::string& pagePath, const PageBlock& block)
{
    const std::string& split = context.paths.splitFolder;
    WalkResult<std::optional<InfoGammaFlags>> original = ReadInfoGammaFlags(pagePath);
    if (!original.ok())
        return Show(context.prompts, original.error, EntryOutcome::failed);
    ToolCommand assembly = PageAssembly(context.paths.ToolPath("djvumake"), pagePath, block, split);
    if (!RunDjVuTool(assembly, pagePath, context.prompts, split))
        return EntryOutcome::failed;
    if (original.value) {
        WalkResult<int> restored = WriteInfoGammaFlags(pagePath, *original.value);
        if (!restored.ok())
            return Show(context.prompts, restored.error, EntryOutcome::failed);
    }
    return EntryOutcome::rebuilt;
}

}  // namespace

EntryOutcome RebuildPage(const RebuildContext& context, const FileEntry& entry, const std::string& numberText)
{
    const std::string& split = context.paths.splitFolder;
    UserPrompts& prompts = context.prompts;
    std::string extractor = context.paths.ToolPath("djvuextract");

    std::string picPath = context.paths.picsFolder + PicBaseName(entry.path, context.naming) + ".djvu";
    std::error_code error;
    if (!std::filesystem::exists(picPath, error))
        return Show(prompts, FileNotFoundMessage(picPath), EntryOutcome::stopped);
    WalkResult<PageSize> picSize = ReadPageSize(picPath);
    if (!picSize.ok())
        return Show(prompts, picSize.error, EntryOutcome::failed);

    int pageNumber = LeadingInteger(numberText);
    std::string rangeMessage = RangeMessage(context.kept, entry.name, pageNumber, context.pageCount) + "\n"
        + RangeAdvice(context.kept, entry.name, PageNumberOf(entry.name, context.naming) != -1, context.pageCount);
    if (pageNumber < 1 || pageNumber > context.pageCount)
        return Show(prompts, rangeMessage, EntryOutcome::stopped);
    if (!RunDjVuTool(BackgroundExtraction(extractor, picPath, split), picPath, prompts))
        return EntryOutcome::failed;

    std::optional<PageBlock> block = context.dump.FindPageBlock(pageNumber, context.targetPath);
    if (!block)
        return Show(prompts, rangeMessage, EntryOutcome::stopped);
    std::optional<std::string> pagePath = FindPageFile(split, block->pageFileName, prompts);
    if (!pagePath)
        return EntryOutcome::failed;
    if (!block->chunkIds.empty()
        && !RunDjVuTool(ChunkExtraction(extractor, *pagePath, *block, split), *pagePath, prompts))
        return EntryOutcome::failed;

    if (!block->hasSjbz) {
        WalkResult<int> set = SetResolution(picPath, block->resolutionText);
        if (!set.ok())
            return Show(prompts, set.error, EntryOutcome::failed);
        if (!RunDjVuTool(BackgroundExtraction(extractor, picPath, split), picPath, prompts))
            return EntryOutcome::failed;
    }

    int pageWidth = LeadingInteger(block->widthText);
    int pageHeight = LeadingInteger(block->heightText);
    if (!SizesCorrelate(pageWidth, pageHeight, picSize.value.width, picSize.value.height))
        return Show(prompts,
            SizeMessage(context.kept, entry.name) + "\n"
                + SizeAdvice(context.kept, entry.path, picSize.value, {pageWidth, pageHeight}),
            EntryOutcome::stopped);

    return AssemblePage(context, *pagePath, *block);
}

}  // namespace quillory
