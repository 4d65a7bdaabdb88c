/*
 * Takes a FORM chunk apart into its type and a flat list of chunks, and puts such a list together
 * again with the sizes and pad bytes worked out afresh. Between the two, PageWithBackground
 * exchanges a page's background for a pic's. Everything works on copies in memory, so the parsed
 * form does not depend on the buffer it came from.
 */
#include "djvu/PageForm.h"

#include "djvu/BigEndian.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quillory {

namespace {

bool Holds(const ParsedForm& form, std::initializer_list<std::string_view> ids)
{
    return std::any_of(form.chunks.begin(), form.chunks.end(), [&](const FormChunk& chunk) {
        return std::find(ids.begin(), ids.end(), chunk.id) != ids.end();
    });
}

}  // namespace

std::optional<ParsedForm> ParseForm(std::string_view form)
{
    if (form.substr(0, 4) == "AT&T")
        form.remove_prefix(4);
    if (form.size() < 12 || form.substr(0, 4) != "FORM")
        return std::nullopt;
    const std::size_t size = BigEndian32At(form.data() + 4);
    // The size field counts from the type on, so it is at least 4 and at most what follows the 8
    // header bytes. Bytes after the FORM are ignored.
    if (size < 4 || size > form.size() - 8)
        return std::nullopt;
    ParsedForm parsed;
    parsed.type = std::string(form.substr(8, 4));
    const std::size_t end = 8 + size;
    for (std::size_t at = 12; at < end;) {
        if (end - at < 8)
            return std::nullopt;
        const std::size_t length = BigEndian32At(form.data() + at + 4);
        // Compared with what is left rather than by adding to `at`, so a huge length cannot
        // overflow; the check for 8 header bytes above keeps the subtraction from wrapping.
        if (length > end - at - 8)
            return std::nullopt;
        parsed.chunks.push_back({std::string(form.substr(at, 4)), std::string(form.substr(at + 8, length))});
        at += 8 + length;
        if (at < end && (at & 1))
            ++at;  // the pad byte; the header's offsets count from the FORM, which starts at an even offset
    }
    return parsed;
}

std::string FormBytes(const ParsedForm& form)
{
    std::string data = form.type;
    for (std::size_t k = 0; k < form.chunks.size(); ++k) {
        // The 8 header bytes not yet in front leave odd and even unchanged. After the type, a
        // chunk of 5 bytes ends at 4 + 8 + 5 = 17, so a pad byte moves the next to 18, which is 26
        // in the finished FORM. The last chunk gets none.
        if (k > 0 && (data.size() & 1))
            data += '\0';
        data += form.chunks[k].id + BigEndian32Bytes(form.chunks[k].data.size()) + form.chunks[k].data;
    }
    return "FORM" + BigEndian32Bytes(data.size()) + data;
}

bool IsBackgroundChunk(const std::string& id)
{
    return id == "BG44" || id == "BGjp" || id == "BG2k";
}

std::vector<std::string> PicBackground(const ParsedForm& pic)
{
    // Only the data is handed on, without the ID, so IW44 slices from a photo pic can be stored as
    // BG44 later.
    const std::string id = pic.type == "PM44" || pic.type == "BM44" ? pic.type : "BG44";
    std::vector<std::string> background;
    for (const FormChunk& chunk : pic.chunks) {
        if (chunk.id == id)
            background.push_back(chunk.data);
    }
    return background;
}

bool IsPhotoPage(const ParsedForm& page)
{
    return page.type == "PM44" || page.type == "BM44";
}

std::optional<std::pair<int, int>> PageSize(const ParsedForm& page)
{
    // INFO starts with the width and the height; an IW44 image's first slice with serial 0, slices, major,
    // minor, then the width and the height.
    const std::size_t at = IsPhotoPage(page) ? 4 : 0;
    for (const FormChunk& chunk : page.chunks) {
        if (chunk.id != (IsPhotoPage(page) ? page.type : "INFO"))
            continue;
        if (chunk.data.size() < at + 4 || (at > 0 && chunk.data[0] != 0))
            return std::nullopt;
        // The cast to unsigned comes first, or a byte from 0x80 up would turn negative and spoil
        // the sum: 0x09 0xF6 gives 2304 + 246 = 2550.
        const auto byte = [&](std::size_t k) { return int(std::uint8_t(chunk.data[at + k])); };
        return std::pair {byte(0) << 8 | byte(1), byte(2) << 8 | byte(3)};
    }
    return std::nullopt;
}

bool NeedsBlackForeground(const ParsedForm& page)
{
    return Holds(page, {"Sjbz"}) && !Holds(page, {"FG44", "FGbz", "FGjp", "FG2k"});
}

ParsedForm PageWithBackground(
    const ParsedForm& page, const std::vector<std::string>& background, const std::string& blackForeground)
{
    if (IsPhotoPage(page)) {
        const std::pair<int, int> size = PageSize(page).value_or(std::pair {0, 0});
        const auto high = [](int value) { return char(value >> 8 & 0xFF); };
        const auto low = [](int value) { return char(value & 0xFF); };
        // Version 24, the resolution little-endian, gamma 2.2, upright.
        ParsedForm rebuilt {"DJVU",
            {{"INFO", {high(size.first), low(size.first), high(size.second), low(size.second), 24, 0,
                          low(kPhotoPageDpi), high(kPhotoPageDpi), 22, 1}}}};
        for (const std::string& data : background)
            rebuilt.chunks.push_back({"BG44", data});
        return rebuilt;
    }
    const bool black = NeedsBlackForeground(page);
    ParsedForm rebuilt {page.type, {}};
    bool placed = false;
    const auto place = [&] {
        for (const std::string& data : background)
            rebuilt.chunks.push_back({"BG44", data});
        placed = true;
    };
    for (const FormChunk& chunk : page.chunks) {
        // The first background chunk marks the place and the rest are dropped. INFO, Sjbz, BG44,
        // BG44 with no colour foreground becomes INFO, Sjbz, the black FG44, then all the new BG44
        // chunks together.
        if (IsBackgroundChunk(chunk.id)) {
            if (!placed)
                place();
            continue;
        }
        rebuilt.chunks.push_back(chunk);
        if (black && chunk.id == "Sjbz")
            rebuilt.chunks.push_back({"FG44", blackForeground});
    }
    if (!placed)
        place();
    return rebuilt;
}

}  // namespace quillory
