/*
 * Finds a page of a book by its number and reads its size, resolution and mask presence from the
 * bytes of its component. Page numbers count only the page files, while places count all files of
 * the directory, and PagePlaces leads from one to the other. The components are indexed by the
 * same places as the files.
 */
#include "djvu/LayoutPages.h"

#include "djvu/PageForm.h"
#include "djvu/ReadOnlyFile.h"

#include <algorithm>
#include <cstdint>

namespace quillory {

namespace {

// INFO: width and height (big-endian), two version bytes, the resolution (little-endian), gamma, flags.
int InfoResolution(const std::string& info)
{
    if (info.size() < 8)
        return 300;
    // The low byte comes first: 44 and 1 give 44 + 256 = 300.
    const int resolution = int(std::uint8_t(info[6])) | int(std::uint8_t(info[7])) << 8;
    return resolution < 25 || resolution > 6000 ? 300 : resolution;
}

}  // namespace

std::vector<std::size_t> PagePlaces(const BookLayout& layout)
{
    // With the files other, page, thumbnails, page the result is 1 and 3, so page 2 lies at place
    // 3.
    std::vector<std::size_t> places;
    for (std::size_t k = 0; k < layout.files.size(); ++k) {
        if (layout.files[k].type() == DirmFile::page)
            places.push_back(k);
    }
    return places;
}

std::variant<LayoutPage, std::string> ReadLayoutPage(const BookLayout& layout, int pageNumber)
{
    const std::vector<std::size_t> places = PagePlaces(layout);
    // The number is tested against 1 before it is made unsigned, and the place against the
    // components too, since that list may be shorter than the files.
    if (pageNumber < 1 || std::size_t(pageNumber) > places.size() || places[pageNumber - 1] >= layout.components.size())
        return "The book has no page " + std::to_string(pageNumber) + ".";
    LayoutPage page;
    page.place = places[pageNumber - 1];
    const ComponentPlace& where = layout.components[page.place];
    const std::optional<std::string> bytes = ReadOnlyFile(where.path).ReadRange(where.offset, where.size);
    // Bytes that cannot be read and bytes that do not parse both end as no form and share one
    // message.
    const std::optional<ParsedForm> form = bytes ? ParseForm(*bytes) : std::nullopt;
    if (!form || (form->type != "DJVU" && !IsPhotoPage(*form)))
        return "Page " + std::to_string(pageNumber) + " cannot be read as a FORM:DJVU, PM44 or BM44 chunk.";
    const std::optional<std::pair<int, int>> size = PageSize(*form);
    if (!size)
        return "Page " + std::to_string(pageNumber) + " has no size.";
    page.width = size->first;
    page.height = size->second;
    // A photo page is finished here, before INFO is looked for, and keeps `hasMask` false.
    if (IsPhotoPage(*form)) {
        page.resolution = kPhotoPageDpi;
        return page;
    }
    const auto info = std::find_if(
        form->chunks.begin(), form->chunks.end(), [](const FormChunk& chunk) { return chunk.id == "INFO"; });
    page.resolution = InfoResolution(info->data);
    page.hasMask = std::any_of(
        form->chunks.begin(), form->chunks.end(), [](const FormChunk& chunk) { return chunk.id == "Sjbz"; });
    return page;
}

}  // namespace quillory
