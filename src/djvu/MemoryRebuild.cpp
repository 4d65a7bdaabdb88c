/*
 * Takes two FORMs apart, the page's from its place in the layout and the pic's from its own file,
 * and writes the page out again around the pic's background chunks. A step that fails ends the
 * rebuild with a message instead of bytes.
 */
#include "djvu/MemoryRebuild.h"

#include "djvu/PageForm.h"
#include "djvu/ReadOnlyFile.h"

namespace quillory {

namespace {

MadeComponent Refused(std::string error)
{
    return {{}, std::move(error)};
}

}  // namespace

MadeComponent RebuildInMemory(const ComponentPlace& page, const std::string& picPath, BlackForegrounds& black)
{
    const std::optional<std::string> pageBytes = ReadOnlyFile(page.path).ReadRange(page.offset, page.size);
    const std::optional<ParsedForm> pageForm = pageBytes ? ParseForm(*pageBytes) : std::nullopt;
    if (!pageForm || (pageForm->type != "DJVU" && !IsPhotoPage(*pageForm)))
        return Refused("The page cannot be read as a FORM:DJVU, PM44 or BM44 chunk.");
    const std::optional<std::string> picBytes = ReadWholeFile(picPath);
    if (!picBytes)
        return Refused("The pic cannot be read.");
    const std::optional<ParsedForm> picForm = ParseForm(*picBytes);
    const std::vector<std::string> background = picForm ? PicBackground(*picForm) : std::vector<std::string>();
    // A pic that does not parse also ends up here with an empty list, so both cases get this
    // message.
    if (background.empty())
        return Refused("The pic has no BG44 chunk.");
    std::string foreground;
    // PageWithBackground makes the same test, so the foreground left empty here is never written
    // into a page.
    if (NeedsBlackForeground(*pageForm)) {
        const std::optional<std::pair<int, int>> size = PageSize(*pageForm);
        if (!size)
            return Refused("The page has no INFO chunk.");
        const std::optional<std::string> made = black.For(size->first, size->second);
        if (!made)
            return Refused(black.error());
        foreground = *made;
    }
    return {FormBytes(PageWithBackground(*pageForm, background, foreground)), {}};
}

}  // namespace quillory
