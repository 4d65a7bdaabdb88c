#include "tools/ToolFailure.h"

namespace quillory {

namespace {

std::string FileNameOfTool(const std::string& toolPath)
{
    auto separator = toolPath.rfind('/');
    return separator == std::string::npos ? toolPath : toolPath.substr(separator + 1);
}

}  // namespace

std::string LastOutputLine(const std::string& output)
{
    const auto end = output.find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return {};
    const auto lineEnd = output.find_last_of("\r\n", end);
    const auto start = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    return output.substr(start, end + 1 - start);
}

std::string ToolFailureText(const std::string& toolPath, const ToolRun& run, const std::string& file)
{
    if (!run.started)
        return kToolNotLaunched;
    const std::string tool = "The DjVu tool \"" + FileNameOfTool(toolPath) + "\"";
    std::string text = run.signalled
        ? tool + " was ended by a signal while working on \"" + file + "\"."
        : tool + " failed on \"" + file + "\" with exit status " + std::to_string(run.exitCode) + ".";
    if (std::string said = LastOutputLine(run.output); !said.empty())
        text += "\n" + said;
    return text;
}

}  // namespace quillory
