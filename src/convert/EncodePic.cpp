#include "convert/EncodePic.h"

#include "convert/FreeImageMessages.h"
#include "settings/NumberRule.h"
#include "tools/RunConsoleTool.h"
#include "tools/ToolFailure.h"

#include <string_view>

namespace quillory {

namespace {

constexpr int kExitNotBitmap = -2;
constexpr int kExitWrongDepth = -3;
constexpr int kExitNotAligned = 3;

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

constexpr std::string_view kWarningMark = "warning: ";

// The text after "warning: " of each line of the encoder's output that holds it.
std::vector<std::string> EncoderWarnings(const std::string& output)
{
    std::vector<std::string> warnings;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        if (const std::size_t mark = line.find(kWarningMark); mark != std::string::npos)
            warnings.push_back(line.substr(mark + kWarningMark.size()));
        start = end + 1;
    }
    return warnings;
}

// The text after `mark` on the first line of the output that holds it; empty when none does.
std::string TextAfter(const std::string& output, std::string_view mark)
{
    const std::size_t start = output.find(mark);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + mark.size();
    return output.substr(from, output.find('\n', from) - from);
}

}  // namespace

std::string SliceText(int position)
{
    const int quotient = position / 16;
    const int remainder = position % 16;
    if (position <= 48)
        return Repeated("+16", quotient) + (remainder != 0 ? "+" + std::to_string(remainder) : "");
    return "+" + std::to_string(position - 32) + Repeated("+16", quotient - 1);
}

ToolCommand EncoderCommand(const std::string& encoderPath, const EncodeRequest& request)
{
    ToolCommand command(encoderPath);
    if (!request.slice.empty())
        command.Add("-slice").Add(request.slice);
    if (!request.dpi.empty())
        command.Add("-dpi").Add(request.dpi);
    if (LeadingInteger(request.bsf) > 1)
        command.Add("-bsf").Add(request.bsf);
    if (!request.size.empty())
        command.Add("-size").Add(request.size);
    if (!request.mask.empty())
        command.Add("-mask").AddPath(request.mask);
    if (!request.alignMask.empty())
        command.Add("-align").AddPath(request.alignMask).Add("-ratio").Add(request.alignRatio);
    command.AddPath(request.sourcePath).AddPath(request.picPath);
    return command;
}

int EncodePic(const std::string& encoderPath, const EncodeRequest& request, const KeptTexts& kept, UserPrompts& prompts,
    std::vector<std::string>* warnings, AlignmentReport* alignment)
{
    FreeImageMessageScope freeImageMessages(prompts);
    const std::optional<std::string> failure = RunEncoder(encoderPath, request, kept, warnings, alignment);
    if (!failure)
        return 0;
    if (alignment && alignment->refused)
        return -1;
    prompts.ShowMessage(*failure);
    return -1;
}

std::optional<std::string> RunEncoder(const std::string& encoderPath, const EncodeRequest& request,
    const KeptTexts& kept, std::vector<std::string>* warnings, AlignmentReport* alignment)
{
    const ToolRun run = RunConsoleTool(EncoderCommand(encoderPath, request));
    if (!run.started)
        return kToolNotLaunched;
    if (run.Succeeded()) {
        if (warnings)
            *warnings = EncoderWarnings(run.output);
        if (alignment)
            alignment->transform = TextAfter(run.output, "fi_c44: aligned: ");
        return std::nullopt;
    }
    if (alignment && !request.alignMask.empty() && !run.signalled && run.exitCode == kExitNotAligned) {
        alignment->refused = true;
        const std::string reason = TextAfter(run.output, "fi_c44: not aligned: confidence ");
        alignment->confidence = reason.substr(0, reason.find(','));
        if (const std::size_t below = reason.find("below "); below != std::string::npos)
            alignment->threshold = reason.substr(below + 6);
        return LastOutputLine(run.output);
    }

    std::string text = kept.Get(texts::STRING_ERROR_ON_FILE) + " \"" + request.sourcePath + "\": \n\n";
    if (!run.signalled && run.exitCode == kExitNotBitmap)
        text += kept.Get(texts::STRING_FIT_BITMAPS);
    else if (!run.signalled && run.exitCode == kExitWrongDepth)
        text += kept.Get(texts::STRING_ONLY_24_8_BITMAPS);
    else  // the encoder's output is collected, not shown: its last line is the user's only clue to why
        text += LastOutputLine(run.output);
    return text;
}

}  // namespace quillory
