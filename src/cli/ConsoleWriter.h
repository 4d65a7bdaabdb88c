#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace quillory::cli {

// The terminal's error stream as the progress count and the messages share it: one lock, and the knowledge of
// an updating line that is still open, so that a message or a plain line first ends that line. A byte that is not
// UTF-8 (a file name's) is written as \xHH. Callable from any thread.
class ConsoleWriter {
public:
    explicit ConsoleWriter(std::ostream& out)
        : m_out(out)
    {
    }

    // Rewrites the updating line in place ("\r" and the text); the line stays open.
    void RewriteLine(const std::string& text);
    // Ends an open updating line, then writes the text and a line end.
    void WriteLine(const std::string& text);
    // Ends an open updating line.
    void EndLine();
    // Writes the line like WriteLine; whatever comes after it is dropped (the program is ending).
    void WriteLastLine(const std::string& text);

private:
    void EndLineLocked();

    std::mutex m_mutex;
    std::ostream& m_out;
    bool m_lineOpen = false;
    bool m_closed = false;
};

// The writer of the process's stderr, which every part of quillory-cli that writes there uses.
ConsoleWriter& StderrConsole();

}  // namespace quillory::cli
