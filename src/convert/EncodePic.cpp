#include "convert/EncodePic.h"

#include "convert/FreeImageMessages.h"
#include "i18n/FilledText.h"
#include "settings/NumberRule.h"
#include "tools/RunConsoleTool.h"
#include "tools/ToolFailure.h"

#include <regex>
#include <sstream>

namespace quillory {

namespace {

constexpr int kExitNotBitmap = -2;
constexpr int kExitWrongDepth = -3;

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// The encoder's warning lines ("fi_c44: warning: ..."), each made a message: the frames of a scan in the
// language in use, any other as the encoder wrote it.
std::vector<std::string> EncoderWarnings(const std::string& output, const EncodeRequest& request, const KeptTexts& kept)
{
    static const std::string kMark = "fi_c44: warning: ";
    static const std::regex kFrames(R"(: the image has ([0-9]+) frames: only the first is encoded$)");
    std::vector<std::string> warnings;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(kMark))
            continue;
        std::smatch frames;
        if (std::regex_search(line, frames, kFrames))
            warnings.push_back(
                FilledText(kept.Get(texts::STRING_SCAN_FRAMES), {"\"" + request.sourcePath + "\"", frames[1].str()}));
        else
            warnings.push_back(line.substr(kMark.size()));
    }
    return warnings;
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
    command.AddPath(request.sourcePath).AddPath(request.picPath);
    return command;
}

int EncodePic(const std::string& encoderPath, const EncodeRequest& request, const KeptTexts& kept, UserPrompts& prompts)
{
    FreeImageMessageScope freeImageMessages(prompts);
    const EncoderResult result = RunEncoder(encoderPath, request, kept);
    for (const std::string& warning : result.warnings)
        prompts.ShowMessage(warning);
    if (!result.failure)
        return 0;
    prompts.ShowMessage(*result.failure);
    return -1;
}

EncoderResult RunEncoder(const std::string& encoderPath, const EncodeRequest& request, const KeptTexts& kept)
{
    const ToolRun run = RunConsoleTool(EncoderCommand(encoderPath, request));
    if (!run.started)
        return {kToolNotLaunched, {}};
    if (run.Succeeded())
        return {std::nullopt, EncoderWarnings(run.output, request, kept)};

    std::string text = kept.Get(texts::STRING_ERROR_ON_FILE) + " \"" + request.sourcePath + "\": \n\n";
    if (!run.signalled && run.exitCode == kExitNotBitmap)
        text += kept.Get(texts::STRING_FIT_BITMAPS);
    else if (!run.signalled && run.exitCode == kExitWrongDepth)
        text += kept.Get(texts::STRING_ONLY_24_8_BITMAPS);
    else  // the encoder's output is collected, not shown: its last line is the user's only clue to why
        text += LastOutputLine(run.output);
    return {text, {}};
}

}  // namespace quillory
