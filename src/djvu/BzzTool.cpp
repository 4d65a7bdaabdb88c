/*
 * Passes bytes through the bzz program by way of two files in the work folder. Decode and Encode
 * differ only in the mode they give to Run, which writes the input, runs the tool, reads its
 * output back and removes both files once the tool has run. The file names are fixed, so two runs
 * at once in one folder would overwrite each other's data.
 */
#include "djvu/BzzTool.h"

#include "tools/RunConsoleTool.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace quillory {

BzzTool::BzzTool(std::string toolPath, std::string workFolder)
    : m_toolPath(std::move(toolPath))
    , m_workFolder(std::move(workFolder))
{
}

std::optional<std::string> BzzTool::Decode(std::string_view bzz)
{
    return Run("-d", bzz);
}

std::optional<std::string> BzzTool::Encode(std::string_view plain)
{
    return Run("-e", plain);
}

std::optional<std::string> BzzTool::Run(const char* mode, std::string_view input)
{
    const std::string in = m_workFolder + "bzz.in";
    const std::string out = m_workFolder + "bzz.out";
    {
        // The enclosing block closes the file before the tool opens it.
        std::ofstream file(in, std::ios::binary | std::ios::trunc);
        file.write(input.data(), std::streamsize(input.size()));
        // Flushing brings out a write error here, which the destructor would swallow.
        if (!file.flush()) {
            m_error = "Cannot write " + in;
            return std::nullopt;
        }
    }
    ToolCommand command(m_toolPath);
    command.Add(mode).AddPath(in).AddPath(out);
    const ToolRun run = RunConsoleTool(command);
    std::remove(in.c_str());
    if (!run.Succeeded()) {
        // A failed run may have left part of its output behind.
        std::remove(out.c_str());
        m_error = command.CommandLineText() + " failed: " + run.output;
        return std::nullopt;
    }
    std::ifstream file(out, std::ios::binary);
    std::string bytes {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const bool read = !file.bad();
    file.close();
    std::remove(out.c_str());
    if (!read) {
        m_error = "Cannot read " + out;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace quillory
