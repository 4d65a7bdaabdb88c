#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace quillory {

// The data of a black FG44 chunk for pages of each size: the encoder (fi_c44, one slice chunk) run once a size
// on a black image of the page reduced by 12, in a work folder of the caller's own; from any thread.
class BlackForegrounds {
public:
    BlackForegrounds(std::string encoderPath, std::string workFolder);  // the folder ends in '/'

    // Nothing when the encoder failed; `error` then says why.
    std::optional<std::string> For(int pageWidth, int pageHeight);
    std::string error() const;

private:
    std::string m_encoderPath;
    std::string m_workFolder;
    std::map<std::pair<int, int>, std::string> m_made;
    std::string m_error;
    mutable std::mutex m_lock;  // one encoder run at a time, in the one work folder
};

}  // namespace quillory
