#pragma once

#include <string>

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
WalkResult<PageSize> ReadPageSize(const std::string& path);
// Writes the resolution (leading digits of resolutionText, 0 when none) into every INFO chunk.
WalkResult<int> SetResolution(const std::string& path, const std::string& resolutionText);

}  // namespace quillory
