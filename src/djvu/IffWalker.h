#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

struct PageSize {
    int width = 0;
    int height = 0;
    int resolution = 0;  // dpi; 0 when the INFO chunk is too short to hold it
};

// The result of one walk: `error` is empty on success, else the message to show (it names the file).
template <class T> struct WalkResult {
    T value {};
    std::string error;
    bool ok() const { return error.empty(); }
};

// The walk's own refusals of a whole file, in English: the first line of `error` (the path follows it).
inline constexpr std::string_view kEmptyFileError = "The file is empty.";
inline constexpr std::string_view kNotDjVuError = "Not a DjVu file: it does not begin with a FORM chunk.";

// Number of pages as DjVuLibre counts them (see IffOutline::pageCount). Opens the file read-only.
WalkResult<int> CountPages(const std::string& path);
// Width and height of the last INFO chunk. Opens the file read-only.
// A file without any INFO chunk gives 0 x 0.
WalkResult<PageSize> ReadPageSize(const std::string& path);
// The width and height of every page in page order: of the first INFO chunk of each FORM:DJVU, 0 x 0 for a
// page without one. One walk; opens the file read-only.
WalkResult<std::vector<PageSize>> ReadPageSizes(const std::string& path);
// Writes the resolution (leading digits of resolutionText, 0 when none) into every INFO chunk.
// Only the two resolution bytes of each INFO change, and only after the whole walk succeeded; a number
// above 65535 is written as 65535. The value is the number of INFO chunks written.
WalkResult<int> SetResolution(const std::string& path, const std::string& resolutionText);

// The names the first page includes (the data of its INCL chunks), in file order. Opens the file read-only.
WalkResult<std::vector<std::string>> ReadIncludeNames(const std::string& path);

// Bytes 8 and 9 of an INFO chunk's data: the gamma (in tenths) and the flags (the rotation among them).
struct InfoGammaFlags {
    std::uint8_t gamma = 0;
    std::uint8_t flags = 0;
    bool operator==(const InfoGammaFlags&) const = default;
};

// The gamma and flags of the last INFO chunk; nothing when there is no INFO or it is shorter than 10 bytes.
// Opens the file read-only.
WalkResult<std::optional<InfoGammaFlags>> ReadInfoGammaFlags(const std::string& path);
// Writes the gamma and flags into every INFO chunk of at least 10 bytes, only after the whole walk succeeded.
// The value is the number of INFO chunks written.
WalkResult<int> WriteInfoGammaFlags(const std::string& path, InfoGammaFlags gammaFlags);

// One INFO chunk that a walk reached.
struct InfoChunk {
    std::uint64_t dataOffset = 0;  // from the start of the file
    std::uint32_t dataSize = 0;
    PageSize size;  // 0 x 0 when the data is shorter than 4 bytes
    std::optional<InfoGammaFlags> gammaFlags;  // nothing when the data is shorter than 10 bytes
    int page = 0;  // the number (from 1) of the FORM:DJVU that holds it; 0 outside any
};

// One INCL chunk that a walk reached inside a page.
struct IncludeChunk {
    std::uint64_t dataOffset = 0;  // from the start of the file
    std::uint32_t dataSize = 0;
    int page = 0;  // the number (from 1) of the FORM:DJVU that holds it
};

// What one walk of a DjVu file finds.
struct IffOutline {
    int pageCount = 0;  // page forms reached: FORM:DJVU, and FORM:PM44 or FORM:BM44 outside a page
    std::vector<InfoChunk> infoChunks;  // in file order
    std::vector<IncludeChunk> includeChunks;  // in file order
};

// The walk of a whole file held in memory; the functions above walk files with the same code.
// Errors carry no path.
WalkResult<IffOutline> OutlineDjVuBytes(std::span<const std::uint8_t> bytes);

}  // namespace quillory
