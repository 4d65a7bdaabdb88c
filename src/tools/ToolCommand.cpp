/*
 * Builds a tool's argument list and, alongside it, the one-line text shown for it. The adding
 * calls store each argument twice: as the exact text that Argv passes on, and as a rendering that
 * already carries its leading blanks and quotes. Blanks asked for with AddBlank wait in
 * m_pendingBlanks until the next argument takes them, so the order of calls shapes the line but
 * never the arguments.
 */
#include "tools/ToolCommand.h"

#include <utility>

namespace quillory {

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The blanks that go before the next argument: one, and the extra ones asked for; resets the request.
std::string TakeSeparator(int& pendingBlanks)
{
    // One AddBlank before an argument gives two blanks here, none gives one.
    std::string blanks(static_cast<std::size_t>(1 + pendingBlanks), ' ');
    pendingBlanks = 0;
    return blanks;
}

}  // namespace

ToolCommand::ToolCommand(std::string toolPath)
    : m_toolPath(std::move(toolPath))
{
}

ToolCommand& ToolCommand::Add(std::string text)
{
    std::string rendered = TakeSeparator(m_pendingBlanks) + text;
    m_arguments.push_back({std::move(text), std::move(rendered), {}});
    return *this;
}

ToolCommand& ToolCommand::AddPath(std::string path)
{
    std::string rendered = TakeSeparator(m_pendingBlanks) + Quoted(path);
    // The path is copied, not moved, because it fills both the text and the path.
    m_arguments.push_back({path, std::move(rendered), path});
    return *this;
}

ToolCommand& ToolCommand::AddPrefixedPath(std::string prefix, std::string path)
{
    std::string rendered = TakeSeparator(m_pendingBlanks) + prefix + Quoted(path);
    // The prefix can be moved only now, after the rendering above has read it.
    m_arguments.push_back({std::move(prefix) + path, std::move(rendered), path});
    return *this;
}

ToolCommand& ToolCommand::AddBlank()
{
    ++m_pendingBlanks;
    return *this;
}

const std::string& ToolCommand::toolPath() const
{
    return m_toolPath;
}

std::vector<std::string> ToolCommand::Argv() const
{
    std::vector<std::string> argv {m_toolPath};
    for (const Argument& argument : m_arguments)
        argv.push_back(argument.text);
    return argv;
}

std::string ToolCommand::CommandLineText() const
{
    std::string line = Quoted(m_toolPath);
    for (const Argument& argument : m_arguments)
        line += argument.rendered;
    // Blanks asked for after the last argument stay at the end of the line.
    return line + std::string(static_cast<std::size_t>(m_pendingBlanks), ' ');
}

std::vector<std::string> ToolCommand::Paths() const
{
    std::vector<std::string> paths;
    for (const Argument& argument : m_arguments) {
        if (!argument.path.empty())
            paths.push_back(argument.path);
    }
    return paths;
}

}  // namespace quillory
