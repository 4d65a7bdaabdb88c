#include "djvu/PageRebuild.h"

#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/IffWalker.h"
#include "djvu/InsertionFolders.h"
#include "djvu/InsertionMessages.h"
#include "djvu/PageAssembly.h"
#include "djvu/PageCheck.h"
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

// djvuextract joins the chunks of one ID into one file: such a page is refused rather than merged.
std::string RepeatedChunkMessage(const std::string& targetPath, int pageNumber, const std::string& id)
{
    return "Page " + std::to_string(pageNumber) + " of the DjVu file \"" + targetPath + "\" holds more than one \"" + id
        + "\" chunk; it cannot be rebuilt without joining them, so it is left as it is.\n\nProcessing aborted.";
}

// djvumake, run in splitFolder, replaces the page; then the page gets its own INFO gamma and flags back and
// must show.
EntryOutcome AssemblePage(
    const RebuildContext& context, const std::string& pagePath, const PageBlock& block, const std::string& chunks)
{
    const std::string& split = context.paths.splitFolder;
    WalkResult<std::optional<InfoGammaFlags>> original = ReadInfoGammaFlags(pagePath);
    if (!original.ok())
        return Show(context.prompts, original.error, EntryOutcome::failed);
    ToolCommand assembly = PageAssembly(context.paths.ToolPath("djvumake"), pagePath, block, chunks);
    if (!RunDjVuTool(assembly, pagePath, context.prompts, split))
        return EntryOutcome::failed;
    if (original.value) {
        WalkResult<int> restored = WriteInfoGammaFlags(pagePath, *original.value);
        if (!restored.ok())
            return Show(context.prompts, restored.error, EntryOutcome::failed);
    }
    if (std::optional<std::string> error = PageDecodeError(pagePath))
        return Show(context.prompts,
            "The rebuilt page file \"" + pagePath + "\" cannot be shown by DjVuLibre: " + *error, EntryOutcome::failed);
    return EntryOutcome::rebuilt;
}

}  // namespace

EntryOutcome RebuildPage(const RebuildContext& context, const RebuildEntry& entry)
{
    const std::string& split = context.paths.splitFolder;
    UserPrompts& prompts = context.prompts;
    std::string extractor = context.paths.ToolPath("djvuextract");
    std::string chunks = InsertionFolders(context.paths).ChunkFolder(entry.index);

    std::string picPath = context.paths.picsFolder + PicBaseName(entry.file.path, context.naming) + ".djvu";
    std::error_code error;
    if (!std::filesystem::exists(picPath, error))
        return Show(prompts, FileNotFoundMessage(picPath), EntryOutcome::stopped);
    WalkResult<PageSize> picSize = ReadPageSize(picPath);
    if (!picSize.ok())
        return Show(prompts, picSize.error, EntryOutcome::failed);

    int pageNumber = LeadingInteger(entry.numberText);
    std::string rangeMessage = RangeMessage(context.kept, entry.file.name, pageNumber, context.pageCount) + "\n"
        + RangeAdvice(
            context.kept, entry.file.name, PageNumberOf(entry.file.name, context.naming) != -1, context.pageCount);
    if (pageNumber < 1 || pageNumber > context.pageCount)
        return Show(prompts, rangeMessage, EntryOutcome::stopped);
    std::optional<PageBlock> block = context.dump.FindPageBlock(pageNumber, context.targetPath);
    if (!block)
        return Show(prompts, rangeMessage, EntryOutcome::stopped);
    if (std::optional<std::string> repeated = RepeatedChunkId(*block))
        return Show(prompts, RepeatedChunkMessage(context.targetPath, pageNumber, *repeated), EntryOutcome::stopped);
    std::optional<std::string> pagePath = FindPageFile(split, block->pageFileName, prompts);
    if (!pagePath)
        return EntryOutcome::failed;

    std::filesystem::remove_all(chunks, error);
    std::filesystem::create_directories(chunks, error);
    if (!RunDjVuTool(BackgroundExtraction(extractor, picPath, chunks), picPath, prompts))
        return EntryOutcome::failed;
    if (!block->chunkIds.empty()
        && !RunDjVuTool(ChunkExtraction(extractor, *pagePath, *block, chunks), *pagePath, prompts))
        return EntryOutcome::failed;

    if (!block->hasSjbz) {
        WalkResult<int> set = SetResolution(picPath, block->resolutionText);
        if (!set.ok())
            return Show(prompts, set.error, EntryOutcome::failed);
        if (!RunDjVuTool(BackgroundExtraction(extractor, picPath, chunks), picPath, prompts))
            return EntryOutcome::failed;
    }

    int pageWidth = LeadingInteger(block->widthText);
    int pageHeight = LeadingInteger(block->heightText);
    if (!SizesCorrelate(pageWidth, pageHeight, picSize.value.width, picSize.value.height))
        return Show(prompts,
            SizeMessage(context.kept, entry.file.name) + "\n"
                + SizeAdvice(context.kept, entry.file.path, picSize.value, {pageWidth, pageHeight}),
            EntryOutcome::stopped);

    return AssemblePage(context, *pagePath, *block, chunks);
}

}  // namespace quillory
