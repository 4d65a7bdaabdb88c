#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace quillory {

// The data of a black FG44 chunk for pages of each size: the encoder (fi_c44, one slice chunk) run once a size
// on a black image of the page reduced by 12, in a work folder of the caller's own.
class BlackForegrounds {
public:
    BlackForegrounds(std::string encoderPath, std::string workFolder);  // the folder ends in '/'

    // Nothing when the encoder failed; `error` then says why.
    std::optional<std::string> For(int pageWidth, int pageHeight);
    const std::string& error() const { return m_error; }

private:
    std::string m_encoderPath;
    std::string m_workFolder;
    std::map<std::pair<int, int>, std::string> m_made;
    std::string m_error;
};

}  // namespace quillory
