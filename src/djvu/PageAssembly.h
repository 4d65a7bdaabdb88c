#pragma once

#include "djvu/PageBlock.h"
#include "tools/ToolCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The largest factor a background layer may be subsampled by.
inline constexpr int kMaxFactor = 12;

// A side of the page reduced by a whole factor, rounded up to the next whole pixel.
int ReducedSide(int side, int factor);

// The reduction factor nearest to page width / image width, a whole number from 1 to kMaxFactor.
int NearestFactor(int pageWidth, int imageWidth);

// True when the pic is the page reduced by a whole factor from 1 to 12, each side rounded up to the next
// whole pixel: the size of a background layer subsampled by that factor.
bool SizesCorrelate(int pageWidth, int pageHeight, int picWidth, int picHeight);
// The factor by which the page reduces to the pic as SizesCorrelate finds it; 0 when there is none.
int CorrelatingFactor(int pageWidth, int pageHeight, int picWidth, int picHeight);

// chunkFolder + id + ".cnk": the chunk file of a page's chunk, in a folder of the page's own.
std::string ChunkFilePath(const std::string& chunkFolder, const std::string& id);

// The first chunk ID that the block holds twice: djvuextract would join the two chunks into one file, so
// such a page cannot be rebuilt as it was. Nothing when every ID stands once.
std::optional<std::string> RepeatedChunkId(const PageBlock& block);

// djvuextract writing the pic's background into BG44.cnk.
ToolCommand BackgroundExtraction(
    const std::string& djvuextractPath, const std::string& picPath, const std::string& chunkFolder);
// djvuextract writing each of the page's chunks into its chunk file.
ToolCommand ChunkExtraction(const std::string& djvuextractPath, const std::string& pagePath, const PageBlock& block,
    const std::string& chunkFolder);

// "INFO=,,300" for a page with a mask (the size comes from Sjbz), else "INFO=2550,3300,300".
std::string InfoArgument(const PageBlock& block);

// djvumake rebuilding the page from its chunks and the pic's background, which replaces every background
// layer of the page. It runs in splitFolder, where it finds the included files by their bare names; every
// INCL is passed, in order. FG44 is passed once, right after INFO and the INCLs; a mask without any colour
// foreground gets a black FGbz.
ToolCommand PageAssembly(const std::string& djvumakePath, const std::string& pagePath, const PageBlock& block,
    const std::string& chunkFolder);

}  // namespace quillory
