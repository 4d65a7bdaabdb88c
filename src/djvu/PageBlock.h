#pragma once

#include <string>
#include <vector>

namespace quillory {

// What the structure dump says about one page. Chunk IDs are compared as DjVuLibre compares them, letter
// case included: "bg44" is a chunk of its own kind, kept as it is.
struct PageBlock {
    std::string pageFileName;  // the page's file in splitFolder, without folder, as the split's directory names it
    std::string widthText;  // as written in the INFO line (a photo page's IW44 line); empty when the block has none
    std::string heightText;
    std::string resolutionText;
    std::vector<std::string> includeNames;  // the names the page file includes, in its order (not the dump's)
    bool hasFG44 = false;
    bool hasColourForeground = false;  // FG44, FGbz, FGjp or FG2k
    bool hasSjbz = false;
    std::vector<std::string> chunkIds;  // every chunk but INFO, INCL and the backgrounds (BG44, BGjp, BG2k), in
                                        // dump order, repeats kept
};

}  // namespace quillory
