#pragma once

#include "djvu/BlackForegrounds.h"
#include "djvu/BookLayout.h"
#include "djvu/BookWriter.h"

#include <string>

namespace quillory {

// A destination page rebuilt in memory: reads the page's FORM chunk from where the layout has it and the pic's file
// (any bytes as its path), and gives the page with the pic's background (PageWithBackground), a black foreground
// from `black` where it needs one. The same page and pic give the same bytes each time.
MadeComponent RebuildInMemory(const ComponentPlace& page, const std::string& picPath, BlackForegrounds& black);

}  // namespace quillory
