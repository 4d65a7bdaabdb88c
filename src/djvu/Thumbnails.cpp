/*
 * Finds the page icons in the thumbnails files of a split document and replaces those of given
 * pages. FindSplitThumbnails reads the split's files once and notes, page by page, which file and
 * which place in it hold the icon. RenewThumbnails takes that result, has MakeIcons render the
 * wanted pages with a tool, and writes each affected file anew from the bytes WithIcons builds.
 * Page numbers count from 1, while places in the vectors and icons in a file count from 0.
 */
#include "djvu/Thumbnails.h"

#include "djvu/BigEndian.h"
#include "djvu/DjVuTool.h"
#include "djvu/InsertionFolders.h"
#include "djvu/ReadOnlyFile.h"
#include "i18n/FilledText.h"
#include "tools/ToolCommand.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace quillory {

namespace {

// An unreadable file gives an empty string, which IsThumbnailsFile rejects, so the icon searches
// treat it as a file without icons.
std::string FileBytes(const std::string& path)
{
    return ReadWholeFile(path).value_or(std::string());
}

// "AT&T", FORM, its size, "THUM", then the chunks.
constexpr std::size_t kFirstChunk = 16;

// The length is tested first because compare throws when its start lies past the end. The size
// field at bytes 8 to 11 is not examined.
bool IsThumbnailsFile(const std::string& bytes)
{
    return bytes.size() >= kFirstChunk && bytes.compare(0, 4, "AT&T") == 0 && bytes.compare(4, 4, "FORM") == 0
        && bytes.compare(12, 4, "THUM") == 0;
}

// One chunk of a thumbnails file: its place and its data's size.
struct ChunkAt {
    // Offset of the chunk's 8-byte header; the data starts at `at` + 8.
    std::size_t at = 0;
    // As the header gives it, without the header and the pad byte.
    std::size_t size = 0;
};

// The chunks of a thumbnails file up to the first that runs past its end.
std::vector<ChunkAt> ChunksOf(const std::string& bytes)
{
    std::vector<ChunkAt> chunks;
    for (std::size_t at = kFirstChunk; at + 8 <= bytes.size();) {
        std::size_t size = BigEndian32At(bytes.data() + at + 4);
        // The loop condition keeps this subtraction from wrapping below zero, and no sum with a
        // huge size can overflow.
        if (size > bytes.size() - at - 8)
            break;
        chunks.push_back({at, size});
        // Odd data is followed by a pad byte: a chunk at 16 with 5 bytes of data puts the next at
        // 16 + 8 + 5 + 1 = 30.
        at += 8 + size + (size & 1);
    }
    return chunks;
}

bool IsIcon(const std::string& bytes, const ChunkAt& chunk)
{
    return bytes.compare(chunk.at, 4, "TH44") == 0;
}

}  // namespace

std::size_t IconCount(const std::string& bytes)
{
    if (!IsThumbnailsFile(bytes))
        return 0;
    std::vector<ChunkAt> chunks = ChunksOf(bytes);
    return std::size_t(
        std::count_if(chunks.begin(), chunks.end(), [&](const ChunkAt& chunk) { return IsIcon(bytes, chunk); }));
}

std::optional<int> ThumbnailWidth(const std::string& thumbnailsPath)
{
    return IconWidth(FileBytes(thumbnailsPath));
}

std::optional<int> IconWidth(const std::string& bytes)
{
    // An IW44 image's first chunk starts with serial 0, slices, major, minor, width and height.
    constexpr std::size_t kIw44Width = 4;
    if (!IsThumbnailsFile(bytes))
        return std::nullopt;
    for (const ChunkAt& chunk : ChunksOf(bytes)) {
        const std::size_t data = chunk.at + 8;
        // A chunk with another serial continues an image and carries no width, so it is passed
        // over. The width is big-endian: bytes 1 and 128 give 256 + 128 = 384. The unsigned casts
        // keep bytes from 128 up from turning negative.
        if (IsIcon(bytes, chunk) && chunk.size >= kIw44Width + 4 && bytes[data] == 0)
            return int(std::uint8_t(bytes[data + kIw44Width])) << 8 | std::uint8_t(bytes[data + kIw44Width + 1]);
    }
    return std::nullopt;
}

// A thumbnails file's icons belong to the pages after it, in order. For T with 2 icons, P, P, P, T
// with 1 icon, P, the pages get file 0 icon 0, file 0 icon 1, nothing, and file 4 icon 0. Pages
// before the first T get nothing, and other types do not disturb the count.
std::vector<std::optional<IconPlace>> IconPlaces(const std::vector<IconHolder>& files)
{
    std::vector<std::optional<IconPlace>> pages;
    std::optional<IconPlace> next;  // the icon of the next page, while the last thumbnails file holds one
    std::size_t icons = 0;  // that file's icons
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (files[k].type == 'T') {
            next = IconPlace {k, 0};
            icons = files[k].icons;
        } else if (files[k].type == 'P') {
            pages.push_back(next && next->index < icons ? next : std::nullopt);
            if (next)
                ++next->index;
        }
    }
    return pages;
}

std::optional<SplitThumbnails> FindSplitThumbnails(const DocumentDirectory& split, const std::string& splitFolder)
{
    std::vector<IconHolder> holders;
    std::optional<int> width;
    for (const ComponentFile& component : split.files) {
        std::size_t icons = 0;
        if (component.type == 'T') {
            const std::string bytes = FileBytes(splitFolder + component.saveName);
            icons = IconCount(bytes);
            // The first thumbnails file decides the width for the whole document, with the default
            // when it shows none.
            if (!width)
                width = IconWidth(bytes).value_or(kDefaultIconWidth);
        }
        // Components of other types are added too, so that a place's file number is also an index
        // into split.files.
        holders.push_back({component.type, icons});
    }
    if (!width)
        return std::nullopt;
    SplitThumbnails thumbnails {*width, {}};
    for (const std::optional<IconPlace>& place : IconPlaces(holders)) {
        if (place)
            thumbnails.pages.push_back(ThumbnailPlace {splitFolder + split.files[place->file].saveName, place->index});
        else
            thumbnails.pages.push_back(std::nullopt);
    }
    return thumbnails;
}

std::optional<std::string> WithIcons(const std::string& thumbnailsFile, const std::map<std::size_t, std::string>& icons)
{
    if (!IsThumbnailsFile(thumbnailsFile))
        return std::nullopt;
    std::string body;
    // Counts TH44 chunks only, as IconCount does, so the keys of `icons` mean the same places.
    std::size_t icon = 0;
    std::size_t replaced = 0;
    std::size_t end = kFirstChunk;
    for (const ChunkAt& chunk : ChunksOf(thumbnailsFile)) {
        const bool isIcon = IsIcon(thumbnailsFile, chunk);
        auto renewed = isIcon ? icons.find(icon) : icons.end();
        if (renewed != icons.end()) {
            // The size field holds the length without the pad byte added below.
            body += "TH44" + BigEndian32Bytes(renewed->second.size()) + renewed->second;
            if (renewed->second.size() & 1)
                body += '\0';
            ++replaced;
        } else {
            body.append(thumbnailsFile, chunk.at, 8 + chunk.size + (chunk.size & 1));
        }
        icon += isIcon ? 1 : 0;
        end = chunk.at + 8 + chunk.size + (chunk.size & 1);
    }
    // Some requested place has no icon in this file, so nothing is returned rather than a partly
    // renewed file.
    if (replaced != icons.size())
        return std::nullopt;
    // Bytes after the last complete chunk are kept. `end` can lie one past the file when the last
    // pad byte is absent, and substr would throw there.
    body += thumbnailsFile.substr(std::min(end, thumbnailsFile.size()));
    // The form's size covers "THUM" and the chunks but not the 12 bytes before them: a body of 100
    // bytes gives 104.
    return "AT&TFORM" + BigEndian32Bytes(4 + body.size()) + "THUM" + body;
}

std::optional<std::map<int, std::string>> MakeIcons(const AppPaths& paths, const KeptTexts& kept, UserPrompts& prompts,
    int width, const std::string& documentPath, const std::vector<int>& pages)
{
    std::map<int, std::string> icons;
    // With no pages the tool is not run, and RenewThumbnails then succeeds without writing.
    if (pages.empty())
        return icons;
    const std::string iconFolder = InsertionFolders(paths).work + "icons/";
    EmptyFolder(iconFolder);
    ToolCommand render(paths.ToolPath("djvuthumbs"));
    render.Add(std::to_string(width)).AddPath(documentPath);
    for (int page : pages)
        render.Add(std::to_string(page)).AddPath(iconFolder + std::to_string(page) + ".th44");
    if (!RunDjVuTool(render, documentPath, kept, prompts))
        return std::nullopt;
    for (int page : pages)
        icons[page] = FileBytes(iconFolder + std::to_string(page) + ".th44");
    return icons;
}

bool RenewThumbnails(const AppPaths& paths, const KeptTexts& kept, UserPrompts& prompts,
    const SplitThumbnails& thumbnails, const std::string& indexPath, const std::vector<int>& pages)
{
    std::vector<int> withIcons;
    for (int page : pages) {
        // Pages out of range or without an icon are left out, which lets the loop over `made`
        // dereference each place unchecked.
        if (page >= 1 && std::size_t(page) <= thumbnails.pages.size() && thumbnails.pages[std::size_t(page - 1)])
            withIcons.push_back(page);
    }
    const std::optional<std::map<int, std::string>> made
        = MakeIcons(paths, kept, prompts, thumbnails.width, indexPath, withIcons);
    if (!made)
        return false;
    // Grouped by file, so that a file holding several of the pages is read and written once.
    std::map<std::string, std::map<std::size_t, std::string>> icons;  // thumbnails file -> place -> icon
    for (const auto& [page, icon] : *made) {
        const ThumbnailPlace& place = *thumbnails.pages[std::size_t(page - 1)];
        icons[place.file][place.index] = icon;
    }
    for (const auto& [file, places] : icons) {
        std::optional<std::string> renewed = WithIcons(FileBytes(file), places);
        std::ofstream out;
        // Opening empties the file, so it waits until the new bytes exist; when WithIcons gives
        // nothing the old file stays whole.
        if (renewed)
            out.open(file, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors while they can still be reported. Files written before
        // a failure stay renewed.
        if (!renewed || !(out << *renewed) || !out.flush()) {
            prompts.ShowMessage(FilledText(kept.Get(texts::STRING_THUMBNAILS_NOT_RENEWED), {file}));
            return false;
        }
    }
    return true;
}

}  // namespace quillory
