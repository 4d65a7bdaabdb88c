/*
 * Writes a bundled book whose changed pages are rebuilt on demand, then has the written pages
 * checked. If the book has thumbnails, icons are made from that first file and a second write to
 * the same path puts them in. Each step needs the one before, and the first failure ends the
 * sequence.
 */
#include "djvu/InsertedBook.h"

#include "djvu/BookWriter.h"
#include "djvu/MemoryRebuild.h"
#include "i18n/FilledText.h"
#include "tools/FullDisk.h"

#include <map>

namespace quillory {

namespace {

// Writes the book, the pages made anew and the components of `replaced` given as they are; false after the
// writer's reason has been shown.
bool Write(const BookWriting& writing, const std::vector<DestinationPage>& pages,
    const std::map<std::size_t, std::string>& replaced, const std::string& writtenPath, const std::string& outputPath)
{
    std::map<std::size_t, const DestinationPage*> byPlace;
    NewComponents fresh;
    for (const DestinationPage& page : pages) {
        byPlace[page.place] = &page;
        // Sizes are given apart from the bytes, so a component is made only when the writer asks
        // for its place.
        fresh.sizes[page.place] = page.size;
    }
    for (const auto& [place, bytes] : replaced)
        fresh.sizes[place] = bytes.size();
    // Captures locals by reference, so it must not be called after this function returns. A place
    // in `replaced` is served from there; any other must be in `pages`, or at() throws.
    fresh.make = [&](std::size_t place) {
        if (const auto given = replaced.find(place); given != replaced.end())
            return MadeComponent {given->second, {}};
        return RebuildInMemory(writing.layout.components[place], byPlace.at(place)->picPath, writing.black);
    };
    std::string error = WriteBundledBook(writing.layout, fresh, writing.bzz, writtenPath);
    if (error.empty())
        return true;
    // "Write failed." becomes "Write failed", one full stop only.
    if (error.ends_with('.'))
        error.pop_back();  // the message ends with its own
    ToolCommand written("");  // the paths written, for a full disk's remark
    written.AddPath(writtenPath);
    writing.prompts.ShowMessage(FilledText(writing.kept.Get(texts::STRING_OUTPUT_NOT_WRITTEN), {outputPath, error})
        + FullDiskRemark(writing.kept, written));
    return false;
}

}  // namespace

bool WriteInsertedBook(const BookWriting& writing, const std::vector<DestinationPage>& pages,
    const std::string& writtenPath, const std::string& outputPath)
{
    if (!Write(writing, pages, {}, writtenPath, outputPath))
        return false;
    std::vector<int> numbers;
    for (const DestinationPage& page : pages) {
        writing.checks.AddDocumentPage(page.checkPlace, writtenPath, page.pageNumber);
        numbers.push_back(page.pageNumber);
    }
    // The checks read the file at `writtenPath`, so they must end before the second write changes
    // it.
    if (!writing.checks.Finish(writing.kept, writing.prompts))
        return false;
    if (!writing.thumbnails || pages.empty())
        return true;
    const std::optional<std::map<std::size_t, std::string>> icons = RenewedThumbnailComponents(writing.paths,
        writing.kept, writing.prompts, writing.layout, *writing.thumbnails, writtenPath, numbers);
    if (!icons)
        return false;
    // Nothing rebuilt is kept from the first write, so the pages are rebuilt again here; they are
    // not checked a second time. With no icons to replace, the first file stands.
    return icons->empty() || Write(writing, pages, *icons, writtenPath, outputPath);
}

}  // namespace quillory
