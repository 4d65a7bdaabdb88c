#pragma once

#include <string>

namespace quillory {

// A work folder of its own for one search, `match.XXXXXX` in the program's work folder, removed with
// everything in it at the end. Its path ends in '/'; empty when none could be made.
class MatchFolder {
public:
    explicit MatchFolder(const std::string& workFolder);
    ~MatchFolder();
    MatchFolder(const MatchFolder&) = delete;
    MatchFolder& operator=(const MatchFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace quillory
