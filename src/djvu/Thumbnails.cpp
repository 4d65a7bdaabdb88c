#include "djvu/Thumbnails.h"

#include "djvu/DjVuTool.h"
#include "djvu/InsertionFolders.h"
#include "i18n/FilledText.h"
#include "tools/ToolCommand.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace quillory {

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int length)
{
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

std::string BigEndian32(std::size_t value)
{
    return {char(value >> 24 & 0xFF), char(value >> 16 & 0xFF), char(value >> 8 & 0xFF), char(value & 0xFF)};
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "AT&T", FORM, its size, "THUM", then the chunks.
constexpr std::size_t kFirstChunk = 16;

bool IsThumbnailsFile(const std::string& bytes)
{
    return bytes.size() >= kFirstChunk && bytes.compare(0, 4, "AT&T") == 0 && bytes.compare(4, 4, "FORM") == 0
        && bytes.compare(12, 4, "THUM") == 0;
}

// One chunk of a thumbnails file: its place and its data's size.
struct ChunkAt {
    std::size_t at = 0;
    std::size_t size = 0;
};

// The chunks of a thumbnails file up to the first that runs past its end.
std::vector<ChunkAt> ChunksOf(const std::string& bytes)
{
    std::vector<ChunkAt> chunks;
    for (std::size_t at = kFirstChunk; at + 8 <= bytes.size();) {
        std::size_t size = BigEndian(bytes, at + 4, 4);
        if (size > bytes.size() - at - 8)
            break;
        chunks.push_back({at, size});
        at += 8 + size + (size & 1);
    }
    return chunks;
}

bool IsIcon(const std::string& bytes, const ChunkAt& chunk)
{
    return bytes.compare(chunk.at, 4, "TH44") == 0;
}

std::size_t IconCount(const std::string& bytes)
{
    if (!IsThumbnailsFile(bytes))
        return 0;
    std::vector<ChunkAt> chunks = ChunksOf(bytes);
    return std::size_t(
        std::count_if(chunks.begin(), chunks.end(), [&](const ChunkAt& chunk) { return IsIcon(bytes, chunk); }));
}

}  // namespace

std::optional<int> ThumbnailWidth(const std::string& thumbnailsPath)
{
    std::string bytes = FileBytes(thumbnailsPath);
    // An IW44 image's first chunk starts with serial 0, slices, major, minor, width and height.
    constexpr std::size_t kIw44Width = 4;
    if (!IsThumbnailsFile(bytes))
        return std::nullopt;
    for (const ChunkAt& chunk : ChunksOf(bytes)) {
        const std::size_t data = chunk.at + 8;
        if (IsIcon(bytes, chunk) && chunk.size >= kIw44Width + 4 && bytes[data] == 0)
            return int(BigEndian(bytes, data + kIw44Width, 2));
    }
    return std::nullopt;
}

std::optional<SplitThumbnails> FindSplitThumbnails(const DocumentDirectory& split, const std::string& splitFolder)
{
    constexpr int kDefaultWidth = 128;  // djvused's
    std::optional<SplitThumbnails> thumbnails;
    std::string file;  // the last thumbnails file so far
    std::size_t icons = 0;  // its icons
    std::size_t firstPage = 0;  // the number of pages before it
    std::size_t page = 0;
    for (const ComponentFile& component : split.files) {
        if (component.type == 'T') {
            file = splitFolder + component.saveName;
            icons = IconCount(FileBytes(file));
            firstPage = page;
            if (!thumbnails)
                thumbnails = SplitThumbnails {ThumbnailWidth(file).value_or(kDefaultWidth), {}};
        } else if (component.type == 'P') {
            if (thumbnails && page - firstPage < icons)
                thumbnails->pages.push_back(ThumbnailPlace {file, page - firstPage});
            else if (thumbnails)
                thumbnails->pages.push_back(std::nullopt);
            ++page;
        }
    }
    if (thumbnails)  // the pages before the first thumbnails file have no icon
        thumbnails->pages.insert(thumbnails->pages.begin(), page - thumbnails->pages.size(), std::nullopt);
    return thumbnails;
}

std::optional<std::string> WithIcons(const std::string& thumbnailsFile, const std::map<std::size_t, std::string>& icons)
{
    if (!IsThumbnailsFile(thumbnailsFile))
        return std::nullopt;
    std::string body;
    std::size_t icon = 0;
    std::size_t replaced = 0;
    std::size_t end = kFirstChunk;
    for (const ChunkAt& chunk : ChunksOf(thumbnailsFile)) {
        const bool isIcon = IsIcon(thumbnailsFile, chunk);
        auto renewed = isIcon ? icons.find(icon) : icons.end();
        if (renewed != icons.end()) {
            body += "TH44" + BigEndian32(renewed->second.size()) + renewed->second;
            if (renewed->second.size() & 1)
                body += '\0';
            ++replaced;
        } else {
            body.append(thumbnailsFile, chunk.at, 8 + chunk.size + (chunk.size & 1));
        }
        icon += isIcon ? 1 : 0;
        end = chunk.at + 8 + chunk.size + (chunk.size & 1);
    }
    if (replaced != icons.size())
        return std::nullopt;
    body += thumbnailsFile.substr(std::min(end, thumbnailsFile.size()));
    return "AT&TFORM" + BigEndian32(4 + body.size()) + "THUM" + body;
}

bool RenewThumbnails(const AppPaths& paths, const KeptTexts& kept, UserPrompts& prompts,
    const SplitThumbnails& thumbnails, const std::string& indexPath, const std::vector<int>& pages)
{
    const std::string iconFolder = InsertionFolders(paths).work + "icons/";
    EmptyFolder(iconFolder);
    ToolCommand render(paths.ToolPath("djvuthumbs"));
    render.Add(std::to_string(thumbnails.width)).AddPath(indexPath);
    std::map<std::string, std::map<std::size_t, std::string>> iconPaths;  // thumbnails file -> place -> icon file
    for (int page : pages) {
        if (page < 1 || std::size_t(page) > thumbnails.pages.size() || !thumbnails.pages[std::size_t(page - 1)])
            continue;
        const ThumbnailPlace& place = *thumbnails.pages[std::size_t(page - 1)];
        std::string icon = iconFolder + std::to_string(page) + ".th44";
        render.Add(std::to_string(page)).AddPath(icon);
        iconPaths[place.file][place.index] = icon;
    }
    if (iconPaths.empty())
        return true;
    if (!RunDjVuTool(render, indexPath, kept, prompts))
        return false;
    for (const auto& [file, places] : iconPaths) {
        std::map<std::size_t, std::string> icons;
        for (const auto& [index, icon] : places)
            icons[index] = FileBytes(icon);
        std::optional<std::string> renewed = WithIcons(FileBytes(file), icons);
        std::ofstream out;
        if (renewed)
            out.open(file, std::ios::binary | std::ios::trunc);
        if (!renewed || !(out << *renewed) || !out.flush()) {
            prompts.ShowMessage(FilledText(kept.Get(texts::STRING_THUMBNAILS_NOT_RENEWED), {file}));
            return false;
        }
    }
    return true;
}

}  // namespace quillory
