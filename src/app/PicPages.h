#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// What the pics folder's manifest records of a pic: the page (its row's "#" when it was made) and how it was
// made. A pic made with a book in view (its page's mask, its alignment or fit to page was asked for and the book
// read) belongs to that page, even when it came out plain (the page was not in the book); one made without a
// book is the same for every page.
struct PicPage {
    int pageNumber = 0;
    bool forPage = false;  // made with the book in view: it fits that page only
    bool masked = false;
    bool aligned = false;
    bool fitted = false;

    bool operator==(const PicPage&) const = default;
};

// By pic file name. The file `pages.txt` of lines "PIC<tab>PAGE<tab>HOW", HOW a comma list of "book", "masked",
// "aligned" and "fitted", or "-". A pic it does not name (made before pages were recorded) is taken as made for
// the page its row names.
using PicPages = std::map<std::string, PicPage>;

std::string PicPagesPath(const std::string& picsFolder);
// The manifest as written; empty when there is none. Lines that are not of the form are passed over.
PicPages ReadPicPages(const std::string& picsFolder);
// Writes the manifest, or removes the file when it is empty; false when it cannot be written.
bool WritePicPages(const std::string& picsFolder, const PicPages& pages);

// Records one pic made again (Current) in the manifest, keeping the others.
bool KeepPicPage(const std::string& picsFolder, const std::string& picPath, const PicPage& page);

// A listed entry whose pic belongs to another page than the one its row names.
struct PicOfAnotherPage {
    std::size_t entry = 0;
    std::string picName;
    int madeFor = 0;
    int rowPage = 0;
};
// The first entry, in list order, of `picPaths` (the entries' pics) and `numberTexts` (their rows' "#" cells)
// whose pic the manifest records as made with the book for another page. A pic made for no page (its row had no
// page number, so nothing of the book was used) is taken for any page, as `insert FILE=PAGE` gives a cover one.
std::optional<PicOfAnotherPage> FirstPicOfAnotherPage(
    const PicPages& pages, const std::vector<std::string>& picPaths, const std::vector<std::string>& numberTexts);

}  // namespace quillory
