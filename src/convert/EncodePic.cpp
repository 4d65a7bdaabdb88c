/*
 * Turns an EncodeRequest into one run of the external encoder and its output into messages for the
 * user. EncoderCommand builds the command line, and RunEncoder starts the tool, waits for it and
 * sorts the outcome by exit code and by marked lines in its output. RunEncoder shows nothing
 * itself: it returns texts in an EncoderResult and fills the caller's AlignmentReport. EncodePic
 * wraps it for a single pic, shows those texts through the prompts and reduces the outcome to 0 or
 * -1.
 */
#include "convert/EncodePic.h"

#include "convert/FreeImageMessages.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "settings/NumberRule.h"
#include "tools/FullDisk.h"
#include "tools/RunConsoleTool.h"
#include "tools/SignalEnd.h"
#include "tools/ToolFailure.h"

#include <filesystem>
#include <regex>
#include <sstream>
#include <string_view>

namespace quillory {

namespace {

// These codes are compared only when the run was not ended by a signal.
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

// The encoder's warning lines ("fi_c44: warning: ..."): those about the mask, as the encoder wrote them, and the
// others made messages: the frames of a scan in the language in use, any other as the encoder wrote it.
void TakeEncoderWarnings(
    const std::string& output, const EncodeRequest& request, const KeptTexts& kept, EncoderResult& result)
{
    static const std::string kMark = "fi_c44: warning: ";
    // Static, so the pattern is compiled once; initialisation of a local static is thread-safe,
    // which matters as RunEncoder may run on several threads.
    static const std::regex kFrames(R"(: the image has ([0-9]+) frames: only the first is encoded$)");
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(kMark))
            continue;
        const std::string warning = line.substr(kMark.size());
        std::smatch frames;
        if (warning.starts_with("the mask "))
            result.maskWarnings.push_back(warning);
        else if (std::regex_search(line, frames, kFrames))
            result.warnings.push_back(
                FilledText(kept.Get(texts::STRING_SCAN_FRAMES), {"\"" + request.sourcePath + "\"", frames[1].str()}));
        else
            result.warnings.push_back(warning);
    }
}

// The text after `mark` on the first line of the output that holds it; empty when none does.
std::string TextAfter(const std::string& output, std::string_view mark)
{
    const std::size_t start = output.find(mark);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + mark.size();
    // When no newline follows, npos minus `from` still exceeds what is left, and substr stops at
    // the end of the output.
    return output.substr(from, output.find('\n', from) - from);
}

}  // namespace

std::string SliceText(int position)
{
    const int quotient = position / 16;
    const int remainder = position % 16;
    // Position 40 gives "+16+16+8", 48 gives "+16+16+16" and 0 gives an empty text.
    if (position <= 48)
        return Repeated("+16", quotient) + (remainder != 0 ? "+" + std::to_string(remainder) : "");
    // Just above 48 the excess goes into the first increment, so there are still three: 50 gives
    // "+18+16+16". The sum is right only while the quotient is 3, which the slider's range keeps.
    return "+" + std::to_string(position - 32) + Repeated("+16", quotient - 1);
}

ToolCommand EncoderCommand(const std::string& encoderPath, const EncodeRequest& request, bool awaitMask)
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
    // With -await-mask the path names a file that may not exist yet; the encoder is told over its
    // input when to go on.
    if (!request.mask.empty())
        command.Add(awaitMask ? "-await-mask" : "-mask").AddPath(request.mask);
    if (!request.alignMask.empty())
        command.Add("-align").AddPath(request.alignMask).Add("-ratio").Add(request.alignRatio);
    command.AddPath(request.sourcePath).AddPath(request.picPath);
    return command;
}

int EncodePic(const std::string& encoderPath, const EncodeRequest& request, const KeptTexts& kept, UserPrompts& prompts,
    std::vector<std::string>* maskWarnings, AlignmentReport* alignment, ToolStop* stop)
{
    FreeImageMessageScope freeImageMessages(prompts);
    // The empty `maskReady` makes RunEncoder take the branch that honours `stop`.
    const EncoderResult result = RunEncoder(encoderPath, request, kept, alignment, {}, stop);
    for (const std::string& warning : result.warnings)
        prompts.ShowMessage(warning);
    // Replaces what the caller's list held; a failed run carries no warnings, so the list is then
    // empty.
    if (maskWarnings)
        *maskWarnings = result.maskWarnings;
    else
        for (const std::string& warning : result.maskWarnings)
            prompts.ShowMessage(warning);
    if (!result.failure)
        return 0;
    // The caller tells these two apart by the report and the stop. `refused` is only set here, not
    // cleared, so each run needs a fresh report.
    if ((alignment && alignment->refused) || (stop && stop->IsStopped()))
        return -1;
    prompts.ShowMessage(*result.failure);
    return -1;
}

EncoderResult RunEncoder(const std::string& encoderPath, const EncodeRequest& request, const KeptTexts& kept,
    AlignmentReport* alignment, const std::function<bool()>& maskReady, ToolStop* stop)
{
    const bool awaitMask = maskReady && !request.mask.empty();
    const ToolCommand command = EncoderCommand(encoderPath, request, awaitMask);
    ToolRun run;
    if (awaitMask) {
        ToolWithInput encoder(command);
        // `maskReady` may block until the mask is made, so it is not called for an encoder that
        // did not start.
        if (encoder.started())
            encoder.Write(maskReady() ? "mask\n" : "none\n");  // an encoder that has gone says why itself
        run = encoder.Wait();
    } else {
        run = RunConsoleTool(command, {}, stop);
    }
    if (!run.started)
        return {ToolNotLaunchedText(kept, encoderPath), {}, {}};
    if (run.Succeeded()) {
        EncoderResult result;
        TakeEncoderWarnings(run.output, request, kept, result);
        if (alignment)
            alignment->transform = TextAfter(run.output, "fi_c44: aligned: ");
        return result;
    }
    // The code counts as a refusal only if alignment was requested and the caller takes a report;
    // otherwise it falls through to the general error text.
    if (alignment && !request.alignMask.empty() && !run.signalled && run.exitCode == kExitNotAligned) {
        alignment->refused = true;
        const std::string reason = TextAfter(run.output, "fi_c44: not aligned: confidence ");
        // From "0.12, below 0.30" the confidence is "0.12" and the threshold "0.30"; 6 is the
        // length of "below ".
        alignment->confidence = reason.substr(0, reason.find(','));
        if (const std::size_t below = reason.find("below "); below != std::string::npos)
            alignment->threshold = reason.substr(below + 6);
        return {LastOutputLine(run.output), {}, {}};
    }

    std::string text = kept.Get(texts::STRING_ERROR_ON_FILE) + " \"" + request.sourcePath + "\": \n\n";
    if (!run.signalled && run.exitCode == kExitNotBitmap)
        text += kept.Get(texts::STRING_FIT_BITMAPS);
    else if (!run.signalled && run.exitCode == kExitWrongDepth)
        text += kept.Get(texts::STRING_ONLY_24_8_BITMAPS);
    else  // the encoder's output is collected, not shown: its last line is the user's only clue to why
        text += ToolSaid(kept, encoderPath, run.output);
    // A signalled run has already taken the last branch above, so the signal's wording follows the
    // tool's own last words, on a new line.
    if (run.signalled)
        text += std::string(text.ends_with("\n") ? "" : "\n")
            + FilledText(
                kept.Get(texts::STRING_ENCODER_SIGNALLED), {FileNameOf(encoderPath), SignalWording(run.signal)})
            + SignalEndRemark(kept, run.signal);
    // fi_c44 hands c44 its raster in the temporary folder, which may be the full one.
    std::error_code error;
    // The error_code overload returns an empty path instead of throwing when there is no temporary
    // folder.
    return {text + FullDiskRemark(kept, command, std::filesystem::temp_directory_path(error).string()), {}, {}};
}

}  // namespace quillory
