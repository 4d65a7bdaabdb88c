#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillory {

// DjVuLibre's `bzz` encoding and decoding bytes through two files of a work folder of the caller's own (one
// caller at a time per folder).
class BzzTool {
public:
    BzzTool(std::string toolPath, std::string workFolder);  // the folder ends in '/'

    // Nothing when the tool failed or its files could not be written or read; `error` then says why.
    std::optional<std::string> Decode(std::string_view bzz);
    std::optional<std::string> Encode(std::string_view plain);
    const std::string& error() const { return m_error; }

private:
    std::optional<std::string> Run(const char* mode, std::string_view input);
    std::string m_toolPath;
    std::string m_workFolder;
    std::string m_error;
};

}  // namespace quillory
