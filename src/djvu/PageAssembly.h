#pragma once

#include "djvu/PageBlock.h"
#include "tools/ToolCommand.h"

#include <string>
#include <vector>

namespace quillory {

// A side of the page reduced by a whole factor, rounded up to the next whole pixel.
int ReducedSide(int side, int factor);

// True when the pic is the page reduced by a whole factor from 1 to 12, each side rounded up to the next
// whole pixel: the size of a background layer subsampled by that factor.
bool SizesCorrelate(int pageWidth, int pageHeight, int picWidth, int picHeight);

// splitFolder + id + ".cnk".
std::string ChunkFilePath(const std::string& splitFolder, const std::string& id);

// The block's chunk IDs in dump order, each once (a chunk given twice breaks the page).
std::vector<std::string> DistinctChunkIds(const PageBlock& block);

// djvuextract writing the pic's background into BG44.cnk.
ToolCommand BackgroundExtraction(
    const std::string& djvuextractPath, const std::string& picPath, const std::string& splitFolder);
// djvuextract writing each of the page's chunks into its chunk file.
ToolCommand ChunkExtraction(const std::string& djvuextractPath, const std::string& pagePath, const PageBlock& block,
    const std::string& splitFolder);

// "INFO=,,300" for a page with a mask (the size comes from Sjbz), else "INFO=2550,3300,300".
std::string InfoArgument(const PageBlock& block);

// djvumake rebuilding the page from its chunks and the pic's background. It runs in splitFolder, where it
// finds the included file by its bare name. FG44 is passed once, right after INFO and INCL.
ToolCommand PageAssembly(const std::string& djvumakePath, const std::string& pagePath, const PageBlock& block,
    const std::string& splitFolder);

}  // namespace quillory
