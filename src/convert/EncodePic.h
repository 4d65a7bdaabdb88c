#pragma once

#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"
#include "tools/ToolCommand.h"
#include "tools/ToolStop.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The encoding values of one file; an empty option is not passed.
struct EncodeRequest {
    std::string sourcePath;
    std::string bsf;  // "2" ... "12"
    std::string slice;  // "70" + SliceText(position)
    std::string dpi;  // "300"
    std::string picPath;
    std::string size;  // "850x1100": resample to exactly this size (fit to page; then no bsf)
    std::string mask;  // a PBM of the pic's size: its black pixels are covered by the page's text
    // Alignment: the page's mask at the page's size, which the scan is turned, scaled and shifted onto before it
    // is resampled into the page reduced by the BSF (then no size); the scan's resolution over the page's; the
    // page's size.
    std::string alignMask {};
    std::string alignRatio {};
    int pageWidth = 0;
    int pageHeight = 0;
};

// What the encoder said of a scan it was asked to align: the transform it found ("shift X Y turn T scale S
// confidence C"), or that the scan does not match its page and the confidence of that match.
struct AlignmentReport {
    bool refused = false;
    std::string transform;
    std::string confidence;
    std::string threshold;  // the least confidence of a match
};

// The increments part of the -slice value for a background-quality slider position (0 ... 50).
std::string SliceText(int position);

// The encoder's command line for a request; with `awaitMask`, the encoder awaits word of the request's mask.
ToolCommand EncoderCommand(const std::string& encoderPath, const EncodeRequest& request, bool awaitMask = false);

// What one encoder run has to show.
struct EncoderResult {
    std::optional<std::string> failure;  // nothing when the encoder succeeded
    std::vector<std::string> warnings;  // of a success: one message each (a scan of several frames)
    std::vector<std::string> maskWarnings;  // of a success: why the mask was not used; the pic is then plain
};

// Runs the encoder once: 0 on success (its warnings shown through `prompts`, those about the mask given to
// `maskWarnings` instead when it is given), -1 after a failure has been shown there (the error line uses the kept
// texts of the language in use). A scan that does not match the page it is aligned to is a failure that is not
// shown when `alignment` is given: it says so. Under `stop`, the encoder ends at its Stop: -1, and nothing shown.
int EncodePic(const std::string& encoderPath, const EncodeRequest& request, const KeptTexts& kept, UserPrompts& prompts,
    std::vector<std::string>* maskWarnings = nullptr, AlignmentReport* alignment = nullptr, ToolStop* stop = nullptr);

// The encoder run of EncodePic, which shows nothing and registers nothing, for a run of encoder calls from
// several threads that shows the messages itself: what EncodePic would show. What the encoder says of the
// alignment goes to `alignment` when it is given. With `maskReady`, a request's mask that is still being made is
// awaited by the encoder, which starts at once: `maskReady` is called on this thread once it has started, waits
// for the mask and says whether it is there. Without `maskReady`, the encoder runs under `stop` (RunConsoleTool).
EncoderResult RunEncoder(const std::string& encoderPath, const EncodeRequest& request, const KeptTexts& kept,
    AlignmentReport* alignment = nullptr, const std::function<bool()>& maskReady = {}, ToolStop* stop = nullptr);

}  // namespace quillory
