#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillory {

// One chunk of a FORM: its 4-byte ID and its data (a nested FORM's data begins with its type).
struct FormChunk {
    std::string id;
    std::string data;
    bool operator==(const FormChunk&) const = default;
};

// A FORM chunk taken apart: its type and its chunks in order.
struct ParsedForm {
    std::string type;
    std::vector<FormChunk> chunks;
};

// The FORM chunk `form` (its header first; an "AT&T" before it is skipped) taken apart; nothing when it is no
// FORM or a chunk runs past its end.
std::optional<ParsedForm> ParseForm(std::string_view form);

// The FORM chunk of that type and those chunks, with a pad byte between chunks where one ends at an odd offset.
std::string FormBytes(const ParsedForm& form);

// The background chunks a new background replaces: BG44, BGjp and BG2k (letter case as DjVuLibre reads them).
bool IsBackgroundChunk(const std::string& id);

// The data of a pic's background: the BG44 chunks of its FORM:DJVU in order (of a FORM:PM44 or BM44, its
// PM44 or BM44 chunks). Empty when it has none.
std::vector<std::string> PicBackground(const ParsedForm& pic);

// The resolution DjVuLibre gives a photo page, which has no INFO.
inline constexpr int kPhotoPageDpi = 100;

// Whether the page is a photo page: a FORM:PM44 or FORM:BM44, an IW44 image alone.
bool IsPhotoPage(const ParsedForm& page);

// The width and height of the page: of its first INFO chunk (nothing when it has none of 4 bytes or more), of a
// photo page's first IW44 chunk (nothing when that is no first slice of an image).
std::optional<std::pair<int, int>> PageSize(const ParsedForm& page);

// The page with the pic's background: a photo page becomes a FORM:DJVU of an INFO of its size at kPhotoPageDpi
// (version, gamma and flags as djvumake writes them) and the pic's BG44 chunks; any other page keeps its chunks
// in their order, its background chunks left out and the pic's BG44 chunks put where the first of them was (after
// the last chunk when it had none), its INFO, INCLs and every other chunk as they were. A page with a mask (Sjbz)
// and no colour foreground (FG44, FGbz, FGjp, FG2k) gets `blackForeground` as an FG44 chunk right after its mask:
// DjVuLibre shows no background behind a mask without a foreground colour. (djvumake gives such a page a black FGbz, which needs a colour for each shape of
// the mask, so the mask decoded; a black FG44 of the page reduced by 12 shows the same.)
ParsedForm PageWithBackground(
    const ParsedForm& page, const std::vector<std::string>& background, const std::string& blackForeground);

// Whether the page needs a black foreground with its new background (a mask and no colour foreground).
bool NeedsBlackForeground(const ParsedForm& page);

}  // namespace quillory
