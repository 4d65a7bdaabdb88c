#include "djvu/PageAssembly.h"

#include "filelist/PathHelpers.h"

#include <algorithm>

namespace quillory {

namespace {

bool IsFG44(const std::string& id)
{
    return ToLowerAscii(id) == "fg44";
}

}  // namespace

int ReducedSide(int side, int factor)
{
    return (side + factor - 1) / factor;
}

bool SizesCorrelate(int pageWidth, int pageHeight, int picWidth, int picHeight)
{
    for (int f = 1; f <= 12; ++f) {
        if (ReducedSide(pageHeight, f) == picHeight && ReducedSide(pageWidth, f) == picWidth)
            return true;
    }
    return false;
}

std::string ChunkFilePath(const std::string& splitFolder, const std::string& id)
{
    return splitFolder + id + ".cnk";
}

std::vector<std::string> DistinctChunkIds(const PageBlock& block)
{
    std::vector<std::string> ids;
    for (const std::string& id : block.chunkIds) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

ToolCommand BackgroundExtraction(
    const std::string& djvuextractPath, const std::string& picPath, const std::string& splitFolder)
{
    ToolCommand command(djvuextractPath);
    command.AddBlank().AddPath(picPath).AddPrefixedPath("BG44=", ChunkFilePath(splitFolder, "BG44"));
    return command;
}

ToolCommand ChunkExtraction(const std::string& djvuextractPath, const std::string& pagePath, const PageBlock& block,
    const std::string& splitFolder)
{
    ToolCommand command(djvuextractPath);
    command.AddBlank().AddPath(pagePath);
    for (const std::string& id : DistinctChunkIds(block))
        command.AddPrefixedPath(id + "=", ChunkFilePath(splitFolder, id));
    return command;
}

std::string InfoArgument(const PageBlock& block)
{
    if (block.hasSjbz)
        return "INFO=,," + block.resolutionText;
    return "INFO=" + block.widthText + "," + block.heightText + "," + block.resolutionText;
}

ToolCommand PageAssembly(const std::string& djvumakePath, const std::string& pagePath, const PageBlock& block,
    const std::string& splitFolder)
{
    ToolCommand command(djvumakePath);
    command.AddPath(pagePath).Add(InfoArgument(block));
    if (!block.includeName.empty())
        command.AddPrefixedPath("INCL=", block.includeName);
    if (block.hasFG44)
        command.AddPrefixedPath("FG44=", ChunkFilePath(splitFolder, "FG44"));
    else if (!block.hasFGbz && block.hasSjbz)
        command.Add("FGbz=#black");
    for (const std::string& id : DistinctChunkIds(block)) {
        if (!(block.hasFG44 && IsFG44(id)))
            command.AddPrefixedPath(id + "=", ChunkFilePath(splitFolder, id));
    }
    command.AddPrefixedPath("BG44=", ChunkFilePath(splitFolder, "BG44"));
    return command;
}

}  // namespace quillory
