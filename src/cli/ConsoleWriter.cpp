/*
 * Writes the progress line and the messages to one shared stream, each call under m_mutex, while
 * m_lineOpen tells the next full line whether it must first end a rewritten one; after
 * WriteLastLine, m_closed drops further text.
 */
#include "cli/ConsoleWriter.h"

#include "djvu/ComponentNames.h"

#include <iostream>

namespace quillory::cli {

void ConsoleWriter::RewriteLine(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return;
    m_out << '\r' << EscapedText(text) << std::flush;
    m_lineOpen = true;
}

void ConsoleWriter::WriteLine(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return;
    EndLineLocked();
    m_out << EscapedText(text) << '\n' << std::flush;
}

void ConsoleWriter::EndLine()
{
    std::lock_guard lock(m_mutex);
    EndLineLocked();
}

void ConsoleWriter::WriteLastLine(const std::string& text)
{
    std::lock_guard lock(m_mutex);  // one hold: no other line can come between it and the close
    if (m_closed)
        return;
    EndLineLocked();
    m_out << EscapedText(text) << '\n' << std::flush;
    m_closed = true;
}

// The callers hold m_mutex already; locking it again here would be undefined, as std::mutex is not
// recursive.
void ConsoleWriter::EndLineLocked()
{
    if (m_lineOpen)
        m_out << '\n' << std::flush;
    m_lineOpen = false;
}

ConsoleWriter& StderrConsole()
{
    static ConsoleWriter writer(std::cerr);
    return writer;
}

}  // namespace quillory::cli
