#pragma once

#include <string>

namespace quillory::helpers {

// A file without a name that a child's output goes into, so that the helper can quote it.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    int fd() const { return m_fd; }  // -1 when none could be made
    std::string Text() const;

private:
    int m_fd = -1;
};

// The message of a DjVuLibre tool's output: the text of its first "*** [..] message" line, else its last
// line that is not empty.
std::string DjVuLibreMessage(const std::string& output);

}  // namespace quillory::helpers
