#pragma once

#include "app/AppPaths.h"
#include "app/MainWindowState.h"
#include "convert/ConversionSettings.h"
#include "convert/EncodePic.h"
#include "convert/PicMasks.h"
#include "djvu/IffWalker.h"
#include "filelist/FileList.h"
#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"
#include "progress/ProgressProtocol.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// Run results, shared with the insertion run.
inline constexpr int kRunSucceeded = 0;
inline constexpr int kRunFailed = -1;
inline constexpr int kRunStopped = -2;

// The -bsf and -slice values of one entry; empty when the option is off.
struct EncodeValues {
    std::string bsf;
    std::string slice;
};

// The values of an entry: its own (section Current, marker 0) or the global ones. `bsfItems` are the items of
// IDC_COMBO_BSF; an index outside them gives no -bsf.
EncodeValues EntryEncodeValues(const FileEntry& entry, const SettingsStore& settings, const ConversionSettings& globals,
    const std::vector<std::string>& bsfItems);

// What a Convert run's worker works on: copies taken on the interface thread when the run starts, so that
// the closing actions after the dismissal (View) do not read the window's list, and the ports.
struct ConversionJob {
    AppPaths paths;
    LanguageTable language;
    KeptTexts kept;
    std::vector<FileEntry> entries;
    std::vector<std::string> picPaths;  // of the entries
    std::vector<std::string> bsfItems;  // of IDC_COMBO_BSF
    std::vector<std::string> numberTexts;  // the "#" cells of the entries' rows
    ConversionSettings settings;
    std::optional<std::vector<PageSize>> targetPages;  // fit to page: the target's page sizes
    std::optional<MaskBook> maskBook;  // the book whose pages' masks the pics are encoded with
    std::string maskNote;  // why the pics are plain, with the masks on and no book
    std::optional<MaskBook> alignBook;  // the book whose pages' masks the scans are aligned to
    std::string alignNote;  // why no scan is aligned, with the alignment on and no book
    std::size_t jobs;  // encoders at once
    std::optional<std::uint64_t> availableBytes;  // MemAvailable at the run's start: what the encoders' budgets share
    Controls& controls;
    UserPrompts& prompts;
    Shell& shell;

    static ConversionJob For(MainWindowState& state, const ConversionSettings& settings);
};

// The target's page sizes that fit to page needs: nothing when the option is off or no target (the text of
// IDC_EDIT_INPUT_DJVU) is set. When the target cannot be read: STRING_FIT_NEEDS_BOOK, which names the option,
// with the walker's message.
WalkResult<std::optional<std::vector<PageSize>>> ReadFitTargetPages(
    const ConversionSettings& settings, const std::string& targetPath, const LanguageTable& language);

// The encoder request of entry `index`: its values, the global resolution and, with fit to page, the size of
// its page; `refusal` is the message when the entry cannot be encoded as asked (the image's header refuses it,
// or its page's shape). The worker builds every entry's request on its own thread before the first encoder
// starts.
struct EntryRequest {
    EncodeRequest request;
    std::string refusal;
    std::uint64_t budget = 0;  // the memory its encoder takes (EncoderBudget.h)
    std::string warning;  // shown once the entry's pic is made (fit to page without the entry's page)
};
EntryRequest EntryEncodeRequest(const ConversionJob& job, const SettingsStore& settings, std::size_t index);

// The progress dialog's set-up for a conversion of `total` entries.
ProgressSetup ConversionProgressSetup(const LanguageTable& language, int total);

// The status line of a run's result (STRING_CONVERSION_SUCCESS, _FAILED, _STOPPED).
std::string ConversionStatusText(const LanguageTable& language, int result);

// The worker of Convert: encodes the entries, up to job.jobs at once, starting them in list order and no
// further one after the first failure or a cancel; entries of one pic run one after the other in list order.
// Every started entry is finished and stepped. Then it shows the result and, on success, updates the View and
// Insert buttons and the size report and, when openConverted is set, runs View after the dialog's dismissal.
// A failure's message is shown from the worker's thread; the warnings of the entries whose pics are made (and the
// run's notes before them) go into the dialog's list, one line a scan, and a run that did not end well says how
// many pics it made. With the alignment on, the scans that do not match their pages are listed in one question
// once every other entry has ended: Continue makes their pics as without the alignment, Stop leaves them out (the
// run is then stopped). Returns the result.
int ConversionWorker(const ConversionJob& job, ProgressWorkerSide& progress);

// Convert: empties the pics folder and runs ConversionWorker under the progress dialog; returns when the
// runner returns. `onResult` gets the result on the worker thread at its end.
void OnConvert(MainWindowState& state, const ConversionSettings& settings, std::function<void(int)> onResult = {});
// Convert with the stored settings.
void OnConvert(MainWindowState& state);

// Current: encodes the current entry with the values the parameter controls show, then opens its pic.
void OnConvertCurrent(MainWindowState& state);

}  // namespace quillory
