/*
 * Collects a child's output in an in-memory file and picks from such output the one line worth
 * quoting.
 */
#include "CapturedOutput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <sstream>

namespace quillory::helpers {

// Close-on-exec applies to this descriptor; a dup2 copy made for the child stays open.
CapturedOutput::CapturedOutput()
    : m_fd(memfd_create("fi_c44-tool-output", MFD_CLOEXEC))
{
}

CapturedOutput::~CapturedOutput()
{
    if (m_fd != -1)
        close(m_fd);
}

std::string CapturedOutput::Text() const
{
    std::string text;
    char buffer[4096];
    for (off_t at = 0; m_fd != -1;) {
        // Reads at its own offset, so the file position that writers share does not move.
        ssize_t got = pread(m_fd, buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        text.append(buffer, std::size_t(got));
        at += got;
    }
    return text;
}

std::string DjVuLibreMessage(const std::string& output)
{
    std::istringstream lines(output);
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("*** [")) {
            auto end = line.find("] ");
            // "*** [1-2] text" gives "text"; without the "] " only the "*** " goes.
            return end == std::string::npos ? line.substr(4) : line.substr(end + 2);
        }
        if (!line.empty())
            last = line;
    }
    return last;
}

}  // namespace quillory::helpers
