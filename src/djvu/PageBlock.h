#pragma once

#include <string>
#include <vector>

namespace quillory {

// What the structure dump says about one page.
struct PageBlock {
    std::string pageFileName;  // the page's file in splitFolder, without folder
    std::string widthText;  // as written in the INFO line; empty when the block has none
    std::string heightText;
    std::string resolutionText;
    std::string includeName;  // the last INCL line's name; empty when there is none
    bool hasFG44 = false;
    bool hasFGbz = false;
    bool hasSjbz = false;
    std::vector<std::string> chunkIds;  // every chunk but INFO, BG44 and INCL, in dump order, repeats kept
};

}  // namespace quillory
