/*
 * Words the outcome of a console tool's run for the user. ToolFailureText picks one sentence by
 * how the run ended and adds what ToolSaid draws from the output. ToolSaid relies on
 * LastOutputLine, which splits the output into its non-blank lines and steps back from the last
 * one to the line that carries the message. Nothing is kept between calls: the wording comes from
 * the caller's KeptTexts.
 */
#include "tools/ToolFailure.h"

#include "i18n/FilledText.h"
#include "tools/SignalEnd.h"

#include <csignal>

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

// The views point into `output`, which must outlive them. Blank lines are dropped, so the empty
// piece between '\r' and '\n' does no harm: "a \r\n\nb" gives "a" and "b".
std::vector<std::string_view> SayingLines(const std::string& output)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < output.size();) {
        // Output that ends without a line end makes the search return npos; the minimum turns that
        // into the end of the text.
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
    // The order matters: the id's byte comes to the front only once "*** " is gone, so "***
    // \003EOF" reads "EOF".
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
    // When the line before belongs to an error block, it is not this id's text, and the id itself
    // is shown.
    if (message.starts_with(kMessageIdMark) && said > 0 && !lines[said - 1].starts_with(kDjVuLibreMark))
        message = lines[said - 1];
    return Readable(message);
}

std::string ToolSaid(const KeptTexts& kept, const std::string& toolPath, const std::string& output)
{
    const std::string tool = FileNameOfTool(toolPath);
    std::string said = LastOutputLine(output);
    // For "/usr/bin/ddjvu" the line "ddjvu: cannot open" becomes "cannot open"; the 2 counts the
    // colon and the blank.
    if (said.starts_with(tool + ": "))  // the tool's name is ours to give
        said.erase(0, tool.size() + 2);
    return said.empty() ? said : FilledText(kept.Get(texts::STRING_TOOL_SAID), {tool, said});
}

std::string ToolNotLaunchedText(const KeptTexts& kept, const std::string& toolPath)
{
    return kept.Get(texts::STRING_TOOL_NOT_LAUNCHED) + "\n"
        + FilledText(kept.Get(texts::STRING_TOOL_CANNOT_START), {FileNameOfTool(toolPath), toolPath});
}

std::string SignalEndRemark(const KeptTexts& kept, int signal)
{
    return signal == SIGKILL ? " " + kept.Get(texts::STRING_MEMORY_RAN_OUT) : "";
}

std::string ToolFailureText(
    const KeptTexts& kept, const std::string& toolPath, const ToolRun& run, const std::string& file)
{
    // Asked first, since a run that did not start has no end to describe.
    if (!run.started)
        return ToolNotLaunchedText(kept, toolPath);
    const std::string tool = FileNameOfTool(toolPath);
    std::string text;
    if (run.signalled)
        text = FilledText(kept.Get(texts::STRING_TOOL_SIGNALLED), {tool, file, SignalWording(run.signal)})
            + SignalEndRemark(kept, run.signal);
    else if (run.endUnknown)
        text = FilledText(kept.Get(texts::STRING_TOOL_NO_STATUS), {tool, file});
    else
        text = FilledText(kept.Get(texts::STRING_TOOL_FAILED), {tool, file, std::to_string(run.exitCode)});
    if (std::string said = ToolSaid(kept, toolPath, run.output); !said.empty())
        text += "\n" + said;
    return text;
}

}  // namespace quillory
