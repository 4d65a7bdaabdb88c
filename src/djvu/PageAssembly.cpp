/*
 * Holds the size arithmetic that matches a pic to its page, and builds the commands that rebuild
 * the page around the pic. BackgroundExtraction and ChunkExtraction write the chunk files that
 * PageAssembly names, so all three need the same chunk folder, and the extractions have to run
 * first.
 */
#include "djvu/PageAssembly.h"

#include <algorithm>
#include <cmath>

namespace quillory {

int ReducedSide(int side, int factor)
{
    // Integer division after adding factor - 1 rounds up: side 2550 with factor 12 gives 2561 / 12
    // = 213.
    return (side + factor - 1) / factor;
}

int NearestFactor(int pageWidth, int imageWidth)
{
    if (imageWidth <= 0)
        return 1;
    const long nearest = std::lround(double(pageWidth) / imageWidth);
    // An image more than twice as wide as the page rounds to 0 and is raised to 1.
    return int(std::clamp(nearest, 1L, long(kMaxFactor)));
}

int CorrelatingFactor(int pageWidth, int pageHeight, int picWidth, int picHeight)
{
    // Rounding lets several factors fit a small page, and the smallest wins: 10 x 10 with a 2 x 2
    // pic fits 5 to 9 and gives 5.
    for (int f = 1; f <= kMaxFactor; ++f) {
        if (ReducedSide(pageHeight, f) == picHeight && ReducedSide(pageWidth, f) == picWidth)
            return f;
    }
    return 0;
}

bool SizesCorrelate(int pageWidth, int pageHeight, int picWidth, int picHeight)
{
    return CorrelatingFactor(pageWidth, pageHeight, picWidth, picHeight) != 0;
}

std::string ChunkFilePath(const std::string& splitFolder, const std::string& id)
{
    return splitFolder + id + ".cnk";
}

std::optional<std::string> RepeatedChunkId(const PageBlock& block)
{
    for (auto id = block.chunkIds.begin(); id != block.chunkIds.end(); ++id) {
        // Only the IDs before this one are searched, so a repeat is found at its second place.
        if (std::find(block.chunkIds.begin(), id, *id) != id)
            return *id;
    }
    return std::nullopt;
}

ToolCommand BackgroundExtraction(
    const std::string& djvuextractPath, const std::string& picPath, const std::string& chunkFolder)
{
    ToolCommand command(djvuextractPath);
    command.AddBlank().AddPath(picPath).AddPrefixedPath("BG44=", ChunkFilePath(chunkFolder, "BG44"));
    return command;
}

ToolCommand ChunkExtraction(const std::string& djvuextractPath, const std::string& pagePath, const PageBlock& block,
    const std::string& chunkFolder)
{
    ToolCommand command(djvuextractPath);
    command.AddBlank().AddPath(pagePath);
    for (const std::string& id : block.chunkIds)
        command.AddPrefixedPath(id + "=", ChunkFilePath(chunkFolder, id));
    return command;
}

std::string InfoArgument(const PageBlock& block)
{
    if (block.hasSjbz)
        return "INFO=,," + block.resolutionText;
    return "INFO=" + block.widthText + "," + block.heightText + "," + block.resolutionText;
}

ToolCommand PageAssembly(const std::string& djvumakePath, const std::string& pagePath, const PageBlock& block,
    const std::string& chunkFolder)
{
    ToolCommand command(djvumakePath);
    command.AddPath(pagePath).Add(InfoArgument(block));
    for (const std::string& include : block.includeNames)
        command.AddPrefixedPath("INCL=", include);
    if (block.hasFG44)
        command.AddPrefixedPath("FG44=", ChunkFilePath(chunkFolder, "FG44"));
    else if (!block.hasColourForeground && block.hasSjbz)
        command.Add("FGbz=#black");
    for (const std::string& id : block.chunkIds) {
        // FG44 was already passed above; without this test it would be passed twice.
        if (id != "FG44")
            command.AddPrefixedPath(id + "=", ChunkFilePath(chunkFolder, id));
    }
    // This file holds the pic's background: chunkIds leaves out BG44, so ChunkExtraction does not
    // write to it.
    command.AddPrefixedPath("BG44=", ChunkFilePath(chunkFolder, "BG44"));
    return command;
}

}  // namespace quillory
