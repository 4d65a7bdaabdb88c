#pragma once

#include "app/AppPaths.h"
#include "djvu/BlackForegrounds.h"
#include "djvu/BookLayout.h"
#include "djvu/BzzTool.h"
#include "djvu/LayoutThumbnails.h"
#include "djvu/RebuiltPagesCheck.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// A destination page of the book to write: its file's place in the directory, its number (from 1), its pic, the
// size of the page rebuilt with it, and the place its check is known by (the least comes first in a message).
struct DestinationPage {
    std::size_t place = 0;
    int pageNumber = 0;
    std::string picPath;
    std::uint64_t size = 0;
    std::size_t checkPlace = 0;
};

// What the book is written with.
struct BookWriting {
    const AppPaths& paths;
    const KeptTexts& kept;
    UserPrompts& prompts;
    const BookLayout& layout;
    const std::optional<LayoutThumbnails>& thumbnails;
    BzzTool& bzz;
    BlackForegrounds& black;
    RebuiltPagesCheck& checks;
};

// Writes the book with those pages rebuilt in memory (each as RebuildInMemory gives it) to `writtenPath`, hands them
// to the checks and waits for them; when every page shows and the book has icons of them, makes those icons from
// the written book and writes it again with the new thumbnails components. True when all went well; else a
// message has been shown (a write's names `outputPath`) and the file at `writtenPath` is the caller's to remove.
bool WriteInsertedBook(const BookWriting& writing, const std::vector<DestinationPage>& pages,
    const std::string& writtenPath, const std::string& outputPath);

}  // namespace quillory
