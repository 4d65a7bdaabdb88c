/*
 * Replaces the background of a split page with a pic, in two stages. CheckEntry only reads: it
 * finds the pic and the page's file, compares their sizes and gives either a refusal or a
 * CheckedEntry. RebuildPage takes that entry, gathers the chunks of pic and page in the entry's
 * folder and has AssemblePage write the page file anew. Refusals carry their message back to the
 * caller, while failures of the second stage are shown through the prompts at once.
 */
#include "djvu/PageRebuild.h"

#include "app/PicPaths.h"
#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/IffWalker.h"
#include "djvu/InsertionFolders.h"
#include "djvu/InsertionMessages.h"
#include "djvu/PageAssembly.h"
#include "djvu/StopAdvice.h"
#include "djvu/WalkErrorText.h"
#include "i18n/FilledText.h"
#include "settings/NumberRule.h"

#include <filesystem>

namespace quillory {

namespace {

// The result is false so that a failing step can show its message and return in one statement.
bool Show(UserPrompts& prompts, const std::string& message)
{
    prompts.ShowMessage(message);
    return false;
}

// Used where the entry does not suit the target, such as a missing pic, a number out of range or a
// size that does not fit; Failure is for files that cannot be found or read as needed.
EntryRefusal Stop(std::string message)
{
    return {EntryOutcome::stopped, std::move(message)};
}

EntryRefusal Failure(std::string message)
{
    return {EntryOutcome::failed, std::move(message)};
}

// The split file of the page: the one of its name, else the one whatever its letter case; else the message why
// there is none.
std::variant<std::string, EntryRefusal> FindPageFile(
    const KeptTexts& kept, const FolderFiles& split, const std::string& pageFileName)
{
    // An exact name wins even when others differ only in case: with "p1.djvu" and "P1.djvu" in the
    // folder, asking for "P1.djvu" gives the second. Without an exact match, two or more
    // candidates are refused rather than one being picked.
    std::vector<std::string> files = split.IgnoringCase(pageFileName);
    for (const std::string& file : files) {
        if (std::filesystem::path(file).filename() == pageFileName)
            return file;
    }
    if (files.size() == 1)
        return files[0];
    return Failure(
        FilledText(kept.Get(files.empty() ? texts::STRING_PAGE_FILE_NOT_FOUND : texts::STRING_PAGE_FILE_AMBIGUOUS),
            {EscapedName(pageFileName)}));
}

// The names the page file includes, as djvumake must be given them; else the message why it cannot be.
std::variant<std::vector<std::string>, EntryRefusal> IncludeNamesOf(
    const std::string& pagePath, const std::string& targetPath, int pageNumber)
{
    WalkResult<std::vector<std::string>> names = ReadIncludeNames(pagePath);
    if (!names.ok())
        return Failure(names.error);
    for (const std::string& name : names.value) {
        if (!IsIncludableName(name))
            return Stop("Page " + std::to_string(pageNumber) + " of the DjVu file \"" + targetPath + "\" includes \""
                + EscapedName(name)
                + "\", which djvumake cannot take (an empty name, \".\", \"..\", or one with a slash, a backslash or a "
                  "colon); it is left as it is.\n\nProcessing aborted.");
    }
    // The value is a member of a local, which a return does not move by itself; without std::move
    // the names would be copied.
    return std::move(names.value);
}

// djvuextract joins the chunks of one ID into one file: such a page is refused rather than merged.
std::string RepeatedChunkMessage(
    const KeptTexts& kept, const std::string& targetPath, int pageNumber, const std::string& id)
{
    return FilledText(kept.Get(texts::STRING_REPEATED_CHUNK), {std::to_string(pageNumber), targetPath, id}) + "\n\n"
        + kept.Get(texts::STRING_NOT_EQUAL4);
}

// djvumake, run in splitFolder, replaces the page; then the page gets its own INFO gamma and flags back.
bool AssemblePage(const RebuildContext& context, const CheckedEntry& entry, const std::string& chunks)
{
    const std::string& pagePath = entry.pagePath;
    // Must be read before djvumake runs, because the assembly writes to this same path and the
    // page's own values would then be gone.
    WalkResult<std::optional<InfoGammaFlags>> original = ReadInfoGammaFlags(pagePath);
    if (!original.ok())
        return Show(context.prompts, WalkErrorText(original.error, context.kept));
    ToolCommand assembly = PageAssembly(context.paths.ToolPath("djvumake"), pagePath, entry.block, chunks);
    if (!RunDjVuTool(assembly, pagePath, context.kept, context.prompts, context.paths.splitFolder))
        return false;
    // Nothing is written back when the read above succeeded but found no values.
    if (original.value) {
        WalkResult<int> restored = WriteInfoGammaFlags(pagePath, *original.value);
        if (!restored.ok())
            return Show(context.prompts, WalkErrorText(restored.error, context.kept));
    }
    return true;
}

}  // namespace

std::variant<CheckedEntry, EntryRefusal> CheckEntry(const RebuildContext& context, const RebuildEntry& entry)
{
    std::string picPath = PicPathOf(context.paths, entry.file.path, context.naming);
    std::error_code error;
    // With the error_code form a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::exists(picPath, error))
        return Stop(PicNotFoundMessage(context.kept, picPath));
    WalkResult<PageSize> picSize = ReadPageSize(picPath);
    if (!picSize.ok())
        return Failure(WalkErrorText(picSize.error, context.kept));
    if (picSize.value.width == 0 && picSize.value.height == 0)  // no INFO chunk
        return Failure(NotAPicMessage(context.kept, picPath));

    int pageNumber = LeadingInteger(entry.numberText);
    // Shared by the two ways a number can miss: outside 1 to pageCount, or inside it but without a
    // page block in the dump. The advice depends on whether the file name itself gives a page
    // number, -1 meaning that it does not.
    auto rangeStop = [&] {
        return Stop(RangeMessage(context.kept, entry.file.name, pageNumber, context.pageCount) + "\n"
            + RangeAdvice(
                context.kept, entry.file.name, PageNumberOf(entry.file.name, context.naming) != -1, context.pageCount));
    };
    if (pageNumber < 1 || pageNumber > context.pageCount)
        return rangeStop();
    std::optional<PageBlock> block = context.dump.FindPageBlock(pageNumber);
    if (!block)
        return rangeStop();
    // Checked here, before any extraction, since the joined chunks could not be told apart
    // afterwards.
    if (std::optional<std::string> repeated = RepeatedChunkId(*block))
        return Stop(RepeatedChunkMessage(context.kept, context.targetPath, pageNumber, *repeated));
    std::variant<std::string, EntryRefusal> pagePath
        = FindPageFile(context.kept, context.splitFiles, block->pageFileName);
    if (EntryRefusal* refusal = std::get_if<EntryRefusal>(&pagePath))
        return std::move(*refusal);
    std::variant<std::vector<std::string>, EntryRefusal> includes
        = IncludeNamesOf(std::get<std::string>(pagePath), context.targetPath, pageNumber);
    if (EntryRefusal* refusal = std::get_if<EntryRefusal>(&includes))
        return std::move(*refusal);
    // The dump's block does not go on alone: the names read from the page file are stored in it,
    // and it reaches PageAssembly through CheckedEntry.
    block->includeNames = std::get<std::vector<std::string>>(std::move(includes));

    // The page's size comes from the dump's text, the pic's from its own file. A 2550 × 3300 page
    // and an 850 × 1100 pic correspond to a factor of 3.
    int pageWidth = LeadingInteger(block->widthText);
    int pageHeight = LeadingInteger(block->heightText);
    if (!SizesCorrelate(pageWidth, pageHeight, picSize.value.width, picSize.value.height))
        return Stop(SizeMessage(context.kept, entry.file.name) + "\n"
            + SizeAdvice(context.kept, entry.file.path, picSize.value, {pageWidth, pageHeight}));
    // The paths and the block are moved out only here, after the last message that could need
    // them.
    return CheckedEntry {
        entry.index, pageNumber, std::move(picPath), std::get<std::string>(std::move(pagePath)), std::move(*block)};
}

// Takes only an entry that CheckEntry accepted, as nothing is checked again. The steps run in
// order and the first failure ends them, leaving what was already written in place.
bool RebuildPage(const RebuildContext& context, const CheckedEntry& entry)
{
    UserPrompts& prompts = context.prompts;
    std::string extractor = context.paths.ToolPath("djvuextract");
    std::string chunks = InsertionFolders(context.paths).ChunkFolder(entry.index);

    // Chunk files left from an earlier use of this folder could otherwise end up in the page.
    EmptyFolder(chunks);
    if (!RunDjVuTool(BackgroundExtraction(extractor, entry.picPath, chunks), entry.picPath, context.kept, prompts))
        return false;
    // A page block that lists no chunk IDs has nothing to extract, so the tool is not started for
    // it.
    if (!entry.block.chunkIds.empty()
        && !RunDjVuTool(
            ChunkExtraction(extractor, entry.pagePath, entry.block, chunks), entry.pagePath, context.kept, prompts))
        return false;

    // A page without an Sjbz chunk takes its resolution through the pic. SetResolution changes the
    // pic file, so its background is extracted a second time and the folder holds what the changed
    // pic gives. Two rebuilds must therefore not share a pic at the same time.
    if (!entry.block.hasSjbz) {
        WalkResult<int> set = SetResolution(entry.picPath, entry.block.resolutionText);
        if (!set.ok())
            return Show(prompts, WalkErrorText(set.error, context.kept));
        if (!RunDjVuTool(BackgroundExtraction(extractor, entry.picPath, chunks), entry.picPath, context.kept, prompts))
            return false;
    }
    return AssemblePage(context, entry, chunks);
}

}  // namespace quillory
