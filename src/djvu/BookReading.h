#pragma once

#include "djvu/BookLayout.h"
#include "djvu/BzzTool.h"

#include <string>

namespace quillory {

// Reads a bundled book, or an indirect one through its index, from the file at `path` (any bytes), decoding the
// directory with `bzz`; a single page is read as a book of that page (SinglePageLayout).
BookLayout ReadBookLayout(const std::string& path, BzzTool& bzz);

}  // namespace quillory
