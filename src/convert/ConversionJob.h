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

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The -bsf and -slice values of one entry; empty when the option is off.
struct EncodeValues {
    std::string bsf;
    std::string slice;
};

// The text of the BSF item at `index`; empty (no -bsf) for an index outside the items.
std::string BsfItemText(const std::vector<std::string>& items, int index);
// The -slice value of a background-quality slider position.
std::string SliceValue(int position);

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

}  // namespace quillory
