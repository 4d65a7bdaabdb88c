/*
 * Finds where a book keeps its pages' icons and makes new versions of the thumbnail components
 * that hold the icons of given pages. FindLayoutThumbnails comes first, and its result must belong
 * to the same layout, as its places index the components again. RenewedThumbnailComponents returns
 * the changed components in memory, keyed by place, and leaves the layout as it is.
 */
#include "djvu/LayoutThumbnails.h"

#include "djvu/ComponentNames.h"
#include "djvu/ReadOnlyFile.h"
#include "i18n/FilledText.h"

namespace quillory {

namespace {

// A component's bytes as a file of its own ("AT&T" first); empty when they cannot be read.
std::string ComponentAsFile(const BookLayout& layout, std::size_t place)
{
    const ComponentPlace& where = layout.components[place];
    const std::optional<std::string> bytes = ReadOnlyFile(where.path).ReadRange(where.offset, where.size);
    return bytes ? "AT&T" + *bytes : std::string();
}

}  // namespace

std::optional<LayoutThumbnails> FindLayoutThumbnails(const BookLayout& layout)
{
    std::vector<IconHolder> holders;
    std::optional<int> width;
    for (std::size_t k = 0; k < layout.files.size(); ++k) {
        IconHolder holder;
        if (layout.files[k].type() == DirmFile::thumbnails) {
            const std::string bytes = ComponentAsFile(layout, k);
            holder = {'T', IconCount(bytes)};
            // The first thumbnails component sets the width for the whole book, with the default
            // when its icon tells none.
            if (!width)
                width = IconWidth(bytes).value_or(kDefaultIconWidth);
        } else if (layout.files[k].type() == DirmFile::page) {
            holder.type = 'P';
        }
        // Files of other types are added too, so that a holder's index stays equal to its file's
        // place in the directory.
        holders.push_back(holder);
    }
    if (!width)
        return std::nullopt;
    return LayoutThumbnails {*width, IconPlaces(holders)};
}

std::optional<std::map<std::size_t, std::string>> RenewedThumbnailComponents(const AppPaths& paths,
    const KeptTexts& kept, UserPrompts& prompts, const BookLayout& layout, const LayoutThumbnails& thumbnails,
    const std::string& writtenPath, const std::vector<int>& pages)
{
    std::vector<int> withIcons;
    for (int page : pages) {
        // Pages outside the book and pages that had no icon are passed over, so no icon is added
        // where there was none.
        if (page >= 1 && std::size_t(page) <= thumbnails.pages.size() && thumbnails.pages[std::size_t(page - 1)])
            withIcons.push_back(page);
    }
    const std::optional<std::map<int, std::string>> made
        = MakeIcons(paths, kept, prompts, thumbnails.width, writtenPath, withIcons);
    if (!made)
        return std::nullopt;
    std::map<std::size_t, std::map<std::size_t, std::string>> icons;  // component place -> icon index -> icon
    for (const auto& [page, icon] : *made) {
        const IconPlace& place = *thumbnails.pages[std::size_t(page - 1)];
        // Icons are gathered by component, so one that holds the icons of pages 1 and 2 is read
        // and rewritten once, with both replaced together.
        icons[place.file][place.index] = icon;
    }
    std::map<std::size_t, std::string> components;
    for (const auto& [place, placeIcons] : icons) {
        const std::optional<std::string> renewed = WithIcons(ComponentAsFile(layout, place), placeIcons);
        // One component that cannot be renewed gives up the whole result, including those already
        // done, so the caller never gets a partial set.
        if (!renewed) {
            prompts.ShowMessage(FilledText(
                kept.Get(texts::STRING_THUMBNAILS_COMPONENT_NOT_RENEWED), {EscapedName(layout.files[place].id)}));
            return std::nullopt;
        }
        // The four bytes "AT&T" begin a file of its own but do not belong to a component inside a
        // book, so they are cut off again.
        components[place] = renewed->substr(4);  // without "AT&T"
    }
    return components;
}

}  // namespace quillory
