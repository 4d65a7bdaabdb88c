#include "tools/ToolFailure.h"

#include <algorithm>
#include <string_view>
#include <vector>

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
    constexpr std::string_view kDjVuLibreMark = "*** ";
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < output.size();) {
        std::size_t end = std::min(output.find_first_of("\r\n", start), output.size());
        std::string_view line(output.data() + start, end - start);
        if (line.find_last_not_of(" \t") != std::string_view::npos)
            lines.push_back(line.substr(0, line.find_last_not_of(" \t") + 1));
        start = end + 1;
    }
    if (lines.empty())
        return {};
    std::size_t said = lines.size() - 1;
    while (said > 0 && lines[said].starts_with(kDjVuLibreMark) && lines[said - 1].starts_with(kDjVuLibreMark))
        --said;
    std::string_view line = lines[said];
    if (line.starts_with(kDjVuLibreMark))
        line.remove_prefix(kDjVuLibreMark.size());
    return std::string(line);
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
