#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillory {

struct PageSize {
    int width = 0;
    int height = 0;
};

// The result of one walk: `error` is empty on success, else the message to show (it names the file).
template <class T>
struct WalkResult {
    T value{};
    std::string error;
    bool ok() const { return error.empty(); }
};

// Number of FORM:DJVU chunks (pages). Opens the file read-only.
WalkResult<int> CountPages(const std::string& path);
// Width and height of the last INFO chunk. Opens the file read-only.
// A file without any INFO chunk gives 0 x 0.
WalkResult<PageSize> ReadPageSize(const std::string& path);
// Writes the resolution (leading digits of resolutionText, 0 when none) into every INFO chunk.
// Only the two resolution bytes of each INFO change, and only after the whole walk succeeded; a number
// above 65535 is written as 65535. The value is the number of INFO chunks written.
WalkResult<int> SetResolution(const std::string& path, const std::string& resolutionText);

// One INFO chunk that a walk reached.
struct InfoChunk {
    std::uint64_t dataOffset = 0;  // from the start of the file
    std::uint32_t dataSize = 0;
    PageSize size;  // 0 x 0 when the data is shorter than 4 bytes
};

// What one walk of a DjVu file finds.
struct IffOutline {
    int pageCount = 0;                   // FORM:DJVU chunks reached
    std::vector<InfoChunk> infoChunks;  // in file order
};

// The walk of a whole file held in memory; the functions above walk files with the same code.
// Errors carry no path.
WalkResult<IffOutline> OutlineDjVuBytes(std::span<const std::uint8_t> bytes);

}  // namespace quillory
