#pragma once

#include "app/AppPaths.h"
#include "convert/EncodePic.h"
#include "convert/ImageSize.h"
#include "djvu/IffWalker.h"
#include "i18n/LanguageTable.h"
#include "i18n/TextKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The book that the pics are made for, with its page sizes in page order.
struct MaskBook {
    std::string path;
    std::vector<PageSize> pages;
};

// The book of a Convert with the masks on: none, and the note that says why the pics are plain, when no book
// is given (`bookPath` empty), its name is not a DjVu name or it cannot be read. With the masks off, neither.
struct MaskBookReading {
    std::optional<MaskBook> book;
    std::string note;
};
MaskBookReading ReadMaskBook(const LanguageTable& language, bool maskWithPages, const std::string& bookPath);

// The notes of a book that cannot serve: none is given (no %), its name is not a DjVu name (%1 the book), it
// cannot be read (%1 the book, %2 why).
struct BookNotes {
    TextKey noBook;
    TextKey notDjVu;
    TextKey unreadable;
};
// The book at `bookPath` with its page sizes, else the note of `notes` that says why there is none.
MaskBookReading ReadBook(const LanguageTable& language, const std::string& bookPath, const BookNotes& notes);

// The size of the pic that the request makes: an aligned scan's page or the source reduced by its BSF (sides
// rounded up), or its fit size;
// nothing when the source cannot be measured.
std::optional<ImageSize> PicSizeOf(const EncodeRequest& request);

// What a pic is masked with, for the manifest: the page (from 1), the factor of the pic's grid and the hash of
// the page's mask on that grid.
struct PicMask {
    int pageNumber = 0;
    int factor = 1;
    std::string hash;
};

// How one entry's pic comes out: with its page's mask, or plain with the warning that says why.
struct EntryMask {
    std::optional<PicMask> mask;
    std::string warning;
};

// Gives each request (null: an entry that is not encoded) whose page of the book has a mask that mask, reduced
// to the pic's grid into `maskFolder`, as its `mask`; the pages' masks are rendered by up to `jobs` helper
// processes at once. `numberTexts` are the entries' "#" cells. One result per request.
std::vector<EntryMask> MaskRequests(const AppPaths& paths, const MaskBook& book, const LanguageTable& language,
    const std::vector<EncodeRequest*>& requests, const std::vector<std::string>& numberTexts,
    const std::string& maskFolder, std::size_t jobs);

}  // namespace quillory
