/*
 * Composes the message for a failed run from how the tool ended and what it said last.
 * ToolFailureText picks the wording from the run's flags, then appends the result of
 * LastOutputLine, which splits the output into lines, chooses the one that carries the message and
 * strips its marks. The lines are views into the output string, so they are valid only while that
 * string lives and stays unchanged.
 */
#include "tools/ToolFailure.h"

#include "tools/SignalEnd.h"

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

constexpr std::string_view kDjVuLibreMark = "*** ";
// DjVuLibre writes a message it has no text for as its id after this byte ("\003EOF"), the text itself on
// the line before.
constexpr char kMessageIdMark = '\003';

std::vector<std::string_view> SayingLines(const std::string& output)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < output.size();) {
        // Either character ends a line, so "\r\n" yields an empty line between the two, which the
        // blank test below drops. Without a final line end, the line runs to the end of the
        // output.
        std::size_t end = std::min(output.find_first_of("\r\n", start), output.size());
        std::string_view line(output.data() + start, end - start);
        if (line.find_last_not_of(" \t") != std::string_view::npos)
            lines.push_back(line.substr(0, line.find_last_not_of(" \t") + 1));
        start = end + 1;
    }
    return lines;
}

// "*** (IFFByteStream.cpp:214)": where DjVuLibre's error block names the source line; the message stands
// before it.
bool IsSourceLine(std::string_view line)
{
    return line.starts_with("*** (") && line.ends_with(")");
}

std::string Readable(std::string_view line)
{
    if (line.starts_with(kDjVuLibreMark))
        line.remove_prefix(kDjVuLibreMark.size());
    if (!line.empty() && line.front() == kMessageIdMark)
        line.remove_prefix(1);
    std::string text(line);
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

}  // namespace

std::string LastOutputLine(const std::string& output)
{
    std::vector<std::string_view> lines = SayingLines(output);
    if (lines.empty())
        return {};
    std::size_t said = lines.size() - 1;
    for (std::size_t i = lines.size(); i-- > 1;) {
        if (IsSourceLine(lines[i])) {
            said = i - 1;
            break;
        }
    }
    std::string_view message = lines[said];
    // A line before that starts with "*** " is part of an error block, not the id's text, so the
    // id itself is then kept.
    if (message.starts_with(kMessageIdMark) && said > 0 && !lines[said - 1].starts_with(kDjVuLibreMark))
        message = lines[said - 1];
    return Readable(message);
}

std::string ToolFailureText(const std::string& toolPath, const ToolRun& run, const std::string& file)
{
    const std::string tool = "The DjVu tool \"" + FileNameOfTool(toolPath) + "\"";
    if (!run.started)
        return std::string(kToolNotLaunched) + "\n" + tool + " cannot be started from \"" + toolPath + "\".";
    // The exit status is worded last because exitCode says nothing when a signal ended the tool or
    // the end is unknown.
    std::string text;
    if (run.signalled)
        text = tool + " was ended by " + SignalWording(run.signal) + " while working on \"" + file + "\"."
            + SignalEndRemark(run.signal);
    else if (run.endUnknown)
        text = tool + " ended on \"" + file + "\" without an exit status that could be read.";
    else
        text = tool + " failed on \"" + file + "\" with exit status " + std::to_string(run.exitCode) + ".";
    if (std::string said = LastOutputLine(run.output); !said.empty())
        text += "\n" + said;
    return text;
}

}  // namespace quillory
