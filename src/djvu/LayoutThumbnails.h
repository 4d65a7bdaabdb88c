#pragma once

#include "app/AppPaths.h"
#include "djvu/BookLayout.h"
#include "djvu/Thumbnails.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The thumbnails of a book read by its layout: their width and each page's icon (its thumbnails component's
// place in the directory and the icon's index there).
struct LayoutThumbnails {
    int width = 0;
    std::vector<std::optional<IconPlace>> pages;  // in page order
};

// The book's thumbnails; nothing when it has no thumbnails component.
std::optional<LayoutThumbnails> FindLayoutThumbnails(const BookLayout& layout);

// The thumbnails components that hold icons of those pages (numbers from 1), with these icons made anew from the
// document written at `writtenPath` (the layout's pages in their order) and every other icon kept: the FORM:THUM
// chunks by directory place. Pages without an icon get none. Nothing after a failure has been shown.
std::optional<std::map<std::size_t, std::string>> RenewedThumbnailComponents(const AppPaths& paths,
    const KeptTexts& kept, UserPrompts& prompts, const BookLayout& layout, const LayoutThumbnails& thumbnails,
    const std::string& writtenPath, const std::vector<int>& pages);

}  // namespace quillory
