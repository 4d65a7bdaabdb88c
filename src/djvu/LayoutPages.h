#pragma once

#include "djvu/BookLayout.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace quillory {

// What an entry's checks and its page's rebuild read of a destination page in the book's layout.
struct LayoutPage {
    std::size_t place = 0;  // its file's place in the directory
    int width = 0;  // of its INFO
    int height = 0;
    int resolution = 300;  // as DjVuLibre reads it: 300 when INFO gives none or one outside 25 to 6000
    bool hasMask = false;  // an Sjbz chunk
};

// The directory places of the book's pages, in page order.
std::vector<std::size_t> PagePlaces(const BookLayout& layout);

// Page `pageNumber` (from 1) of the layout, read from its FORM:DJVU (or a photo page's FORM:PM44 or BM44, at
// kPhotoPageDpi without a mask); the reason in English when the book has no such page or the page cannot be read
// or has no size (PageSize).
std::variant<LayoutPage, std::string> ReadLayoutPage(const BookLayout& layout, int pageNumber);

}  // namespace quillory
