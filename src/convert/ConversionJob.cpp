/*
 * Gathers what a Convert run needs and turns each list entry into an encoder request.
 * ConversionJob::For copies the window's state at the start, and OnConvert then adds the target's
 * pages and the books. EntryEncodeRequest picks the entry's option values, fits the request to its
 * page when page sizes are present, and then asks for a memory budget. Refusals travel as text: an
 * empty one means the entry may be encoded.
 */
#include "convert/ConversionJob.h"

#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "convert/EncoderBudget.h"
#include "convert/EncoderJobs.h"
#include "convert/EntryValues.h"
#include "convert/FitToPage.h"
#include "djvu/TargetPageSizes.h"
#include "i18n/FilledText.h"
#include "platform/MachineCapacity.h"

#include <algorithm>

namespace quillory {

namespace {

// The "#" cells of the first `count` rows; empty for an entry without a row.
std::vector<std::string> NumberTexts(const FileListView& rows, int count)
{
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    // The smaller count keeps both sides in range: with 5 entries and 3 rows, texts 3 and 4 stay
    // empty.
    for (int row = 0; row < std::min(count, rows.GetRowCount()); ++row)
        texts[static_cast<std::size_t>(row)] = rows.GetNumberText(row);
    return texts;
}

}  // namespace

std::string BsfItemText(const std::vector<std::string>& items, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return {};
    return items[static_cast<std::size_t>(index)];
}

std::string SliceValue(int position)
{
    return "70" + SliceText(position);
}

EncodeValues EntryEncodeValues(const FileEntry& entry, const SettingsStore& settings, const ConversionSettings& globals,
    const std::vector<std::string>& bsfItems)
{
    const EntryValue own = ParseEntryValue(settings.ReadString(kSectionCurrent, entry.name));
    EncodeValues values;
    // The choice is between whole sets, with no mixing. An entry whose own value is in force with
    // both checks off gets neither option, even when the global checks are on.
    if (own.marker != kMarkerInForce) {
        if (globals.checkBg)
            values.slice = SliceValue(globals.sliderBg);
        if (globals.checkBsf)
            values.bsf = BsfItemText(bsfItems, globals.comboBsf);
    } else {
        if (own.bsfCheck != 0)
            values.bsf = BsfItemText(bsfItems, own.comboIndex);
        if (own.qualityCheck != 0)
            values.slice = SliceValue(own.sliderPosition);
    }
    return values;
}

ConversionJob ConversionJob::For(MainWindowState& state, const ConversionSettings& settings)
{
    // The values are matched to the fields by position, so a field added to or moved in
    // ConversionJob must be changed here too. The empty ones from targetPages to alignNote are
    // filled in by OnConvert. The last three are references, so the window's objects must outlive
    // the job.
    return {state.paths, state.language, state.kept, state.files.entries(),
        PicPathsOf(state.paths, state.files.entries()), state.controls.GetComboItems(ids::IDC_COMBO_BSF),
        NumberTexts(state.rows, state.files.Count()), settings, std::nullopt, std::nullopt, {}, std::nullopt, {},
        EncoderJobCount(settings.jobs), AvailableMemoryBytes(), state.controls, state.prompts, state.shell};
}

WalkResult<std::optional<std::vector<PageSize>>> ReadFitTargetPages(
    const ConversionSettings& settings, const std::string& targetPath, const LanguageTable& language)
{
    // An empty result is not an error: callers see no pages and leave the request unfitted.
    if (!settings.fitToPage || targetPath.empty())
        return {};
    WalkResult<std::vector<PageSize>> pages = ReadTargetPageSizes(targetPath, language);
    if (!pages.ok())  // the option is why the book is read: the refusal names it
        return {std::nullopt, FilledText(language.AddedText(texts::STRING_FIT_NEEDS_BOOK), {pages.error})};
    return {std::move(pages.value), {}};
}

EntryRequest EntryEncodeRequest(const ConversionJob& job, const SettingsStore& settings, std::size_t index)
{
    const FileEntry& entry = job.entries[index];
    const EncodeValues values = EntryEncodeValues(entry, settings, job.settings, job.bsfItems);
    EntryRequest entryRequest {
        {entry.path, values.bsf, values.slice, job.settings.DpiText(), job.picPaths[index], {}, {}}, {}, {}, {}};
    // The warning is worked out first, from the request as it stands before fitting.
    if (job.targetPages) {
        entryRequest.warning
            = UnfittedPageWarning(entryRequest.request, *job.targetPages, job.numberTexts[index], job.language);
        entryRequest.refusal
            = FitRequestToPage(entryRequest.request, *job.targetPages, job.numberTexts[index], job.language);
    }
    // Admission comes after fitting, so it judges the request in its final form. An entry already
    // refused keeps that first message and a budget of 0.
    if (entryRequest.refusal.empty()) {
        // Each entry is measured against the same figure, taken when the job was made, not against
        // what is free at this moment.
        EncoderAdmission admission = AdmitEncoding(entryRequest.request, job.availableBytes, job.language);
        entryRequest.refusal = std::move(admission.refusal);
        entryRequest.budget = admission.budget;
    }
    return entryRequest;
}

}  // namespace quillory
