#pragma once

#include "app/AppPaths.h"
#include "djvu/DocumentDirectory.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The width of the thumbnail icon in a thumbnails file of a split document (FORM:THUM whose first TH44
// chunk is an IW44 image): what djvused's set-thumbnails takes as the size. Nothing when the file holds none.
std::optional<int> ThumbnailWidth(const std::string& thumbnailsPath);

// Where a page's icon lies: the TH44 chunk of that place (from 0) in the thumbnails file.
struct ThumbnailPlace {
    std::string file;  // the thumbnails file in splitFolder
    std::size_t index = 0;
};

// The thumbnails of a split document: their width and each page's place, as DjVuLibre finds an icon: in the
// last thumbnails file before the page in the directory, after the icons of the pages between them.
struct SplitThumbnails {
    int width = 0;
    std::vector<std::optional<ThumbnailPlace>> pages;  // in page order; nothing before any thumbnails file
};

// The icon width of a document's first thumbnails file that holds none: djvused's.
inline constexpr int kDefaultIconWidth = 128;

// The number of icons (TH44 chunks) in a thumbnails file's bytes ("AT&T" first), and the width of its first icon.
std::size_t IconCount(const std::string& thumbnailsBytes);
std::optional<int> IconWidth(const std::string& thumbnailsBytes);

// A file of a document's directory as its pages' icons are placed: its type ('T' for thumbnails, 'P' for a page)
// and, for a thumbnails file, its icons.
struct IconHolder {
    char type = 0;
    std::size_t icons = 0;
};
// Where a page's icon lies: the TH44 chunk of that index in the thumbnails file of that place among the holders.
struct IconPlace {
    std::size_t file = 0;
    std::size_t index = 0;
    bool operator==(const IconPlace&) const = default;
};
// Each page's icon, in page order, as DjVuLibre finds it: in the last thumbnails file before the page, after
// the icons of the pages between them; nothing when there is none.
std::vector<std::optional<IconPlace>> IconPlaces(const std::vector<IconHolder>& files);

// The thumbnails of the split whose directory that is; nothing when it has none.
std::optional<SplitThumbnails> FindSplitThumbnails(const DocumentDirectory& split, const std::string& splitFolder);

// The thumbnails file's bytes with the icons at those places replaced by new TH44 data; nothing when the file
// is no thumbnails file or holds no icon at one of the places.
std::optional<std::string> WithIcons(
    const std::string& thumbnailsFile, const std::map<std::size_t, std::string>& icons);

// The TH44 data of new icons of those pages (numbers from 1) of the document at `documentPath`, `width` pixels
// wide, made as set-thumbnails makes them (the program folder's djvuthumbs), by page; nothing after a failure has
// been shown.
std::optional<std::map<int, std::string>> MakeIcons(const AppPaths& paths, const KeptTexts& kept, UserPrompts& prompts,
    int width, const std::string& documentPath, const std::vector<int>& pages);

// Gives the pages (numbers from 1) of the split document new icons made as set-thumbnails makes them (the
// program folder's djvuthumbs, on the split's index), each in place of the page's old one; the other icons keep
// their bytes. A page without an icon gets none. False after a failure has been shown.
bool RenewThumbnails(const AppPaths& paths, const KeptTexts& kept, UserPrompts& prompts,
    const SplitThumbnails& thumbnails, const std::string& indexPath, const std::vector<int>& pages);

}  // namespace quillory
