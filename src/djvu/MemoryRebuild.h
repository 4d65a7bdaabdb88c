#pragma once

#include "djvu/BlackForegrounds.h"
#include "djvu/BookLayout.h"

#include <string>

namespace quillory {

// A destination page rebuilt in memory: its FORM chunk, or the reason in English why it cannot be.
struct MemoryRebuild {
    std::string form;
    std::string error;
};

// Reads the page's FORM chunk from where the layout has it and the pic's file (any bytes as its path), and gives
// the page with the pic's background (PageWithBackground), a black foreground from `black` where it needs one.
MemoryRebuild RebuildInMemory(const ComponentPlace& page, const std::string& picPath, BlackForegrounds& black);

}  // namespace quillory
