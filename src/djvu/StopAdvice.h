#pragma once

#include "djvu/IffWalker.h"
#include "i18n/KeptTexts.h"

#include <string>

namespace quillory {

// The line that follows the range message: for a name without a page number, that it has none; else the
// page count; and how to give the page (the "#" cell, or FILE=PAGE on the command line).
std::string RangeAdvice(const KeptTexts& kept, const std::string& entryName, bool nameHasNumber, int pageCount);

// The line that follows the size message: the scan's size (when it can be read), the pic's and the page's, and
// the pic sizes nearest to the pic's that fit the page, with their factors.
std::string SizeAdvice(const KeptTexts& kept, const std::string& scanPath, PageSize pic, PageSize page);

// The factors from 1 to 12 nearest to the pic's reduction of the page: the one nearest and its neighbours.
std::vector<int> NearestFactors(PageSize pic, PageSize page);

}  // namespace quillory
