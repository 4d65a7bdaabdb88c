#include "convert/ConversionRun.h"

#include "app/ActionButtons.h"
#include "app/ClearFolder.h"
#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "app/WorkFolderRefusal.h"
#include "convert/CurrentPage.h"
#include "convert/EncoderBudget.h"
#include "convert/EncoderJobs.h"
#include "convert/EntryValues.h"
#include "convert/FitToPage.h"
#include "convert/FreeImageMessages.h"
#include "convert/MaskManifest.h"
#include "convert/RunPicPages.h"
#include "convert/RunWarnings.h"
#include "convert/ScanAlignment.h"
#include "convert/SizeReport.h"
#include "convert/ViewPics.h"
#include "djvu/TargetPageSizes.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "platform/MachineCapacity.h"
#include "platform/PrivateFolders.h"
#include "progress/OrderedJobs.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <filesystem>

namespace quillory {

namespace {

// The text of the BSF item at `index`; empty (no -bsf) for an index outside the items.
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

// A failure is not reported: the run goes on, and a missing folder shows up as a failed encoder run.
void CreateFolder(const std::string& folder)
{
    std::error_code ignored;
    MakePrivateFolders(folder, ignored);
}

void CreateWorkFolders(const AppPaths& paths)
{
    CreateFolder(paths.workFolder);
    CreateFolder(paths.picsFolder);
}

// The "#" cells of the first `count` rows; empty for an entry without a row.
std::vector<std::string> NumberTexts(const FileListView& rows, int count)
{
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    for (int row = 0; row < std::min(count, rows.GetRowCount()); ++row)
        texts[static_cast<std::size_t>(row)] = rows.GetNumberText(row);
    return texts;
}

// Fit to page for Current's request: the message when the target cannot be read or the shapes differ; a page
// that is not in the target is warned of.
std::string FitCurrentToPage(MainWindowState& state, const ConversionSettings& globals, int row, EncodeRequest& request)
{
    auto targetPages = ReadFitTargetPages(globals, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU), state.language);
    if (!targetPages.ok() || !targetPages.value)
        return targetPages.error;
    const std::string numberText = state.rows.GetNumberText(row);
    if (std::string warning = UnfittedPageWarning(request, *targetPages.value, numberText, state.language);
        !warning.empty())
        state.prompts.ShowMessage(warning);
    return FitRequestToPage(request, *targetPages.value, numberText, state.language);
}

std::string MaskFolder(const AppPaths& paths)
{
    return paths.workFolder + "masks/";
}

std::string AlignFolder(const AppPaths& paths)
{
    return paths.workFolder + "align/";
}

// The requests that are encoded (not refused).
std::vector<EncodeRequest*> EncodedRequests(std::vector<EntryRequest>& requests)
{
    std::vector<EncodeRequest*> encoded;
    for (EntryRequest& entry : requests)
        encoded.push_back(entry.refusal.empty() ? &entry.request : nullptr);
    return encoded;
}

// The alignment of the entries that are encoded, when the run aligns to a book, but those of the scans named to be
// converted unaligned: the warnings of the scans that are not aligned.
std::vector<std::string> AlignEntries(
    const ConversionJob& job, std::vector<EntryRequest>& requests, std::vector<double>& textShares)
{
    textShares.assign(requests.size(), 0);
    if (!job.alignBook)
        return std::vector<std::string>(requests.size());
    std::vector<EncodeRequest*> aligned = EncodedRequests(requests);
    for (EncodeRequest*& request : aligned) {
        const std::vector<std::string>& unaligned = job.settings.unalignedScans;
        if (request && std::find(unaligned.begin(), unaligned.end(), request->sourcePath) != unaligned.end())
            request = nullptr;
    }
    return AlignRequests(job.paths, *job.alignBook, job.language, aligned, job.numberTexts, AlignFolder(job.paths),
        job.jobs, &textShares);
}

// The masks of the entries that are encoded (not refused), when the run has a book, rendered while they encode.
std::optional<PendingMasks> MaskEntries(const ConversionJob& job, std::vector<EntryRequest>& requests)
{
    if (!job.maskBook)
        return std::nullopt;
    return std::make_optional<PendingMasks>(job.paths, *job.maskBook, job.language, EncodedRequests(requests),
        job.numberTexts, MaskFolder(job.paths), job.jobs);
}

// The pic of entry `index` made again as without the alignment, after its scan did not match: the request and
// its mask afresh (the mask into a folder of its own, as other encoders may be reading the run's).
EncoderResult EncodeUnaligned(
    const ConversionJob& job, const SettingsStore& settings, std::size_t index, std::optional<EntryMask>& mask)
{
    EntryRequest entry = EntryEncodeRequest(job, settings, index);
    if (!entry.refusal.empty())
        return {entry.refusal, {}, {}};
    mask = EntryMask {};
    if (job.maskBook) {
        const std::string folder = MaskFolder(job.paths) + "unaligned" + std::to_string(index + 1) + "/";
        CreateFolder(folder);
        mask = MaskRequests(
            job.paths, *job.maskBook, job.language, {&entry.request}, {job.numberTexts[index]}, folder, 1)[0];
    }
    return RunEncoder(job.paths.encoderPath, entry.request, job.kept);
}

// The pics of scans that did not match, made afresh without the alignment, up to job.jobs at once. A scan whose
// pic a later entry has made keeps that entry's pic, as one encoder at a time would.
JobsEnd EncodeUnmatched(const ConversionJob& job, const SettingsStore& settings,
    const std::vector<std::size_t>& entries, const std::vector<EntryRequest>& requests,
    std::vector<EncoderResult>& results, std::vector<char>& encoded, std::vector<std::optional<EntryMask>>& remadeMasks,
    const std::function<bool()>& stopRequested)
{
    const auto madeLater = [&](std::size_t i) {
        for (std::size_t j = i + 1; j < encoded.size(); ++j) {
            if (job.picPaths[j] == job.picPaths[i] && encoded[j])  // an entry of another pic may be in work
                return true;
        }
        return false;
    };
    OrderedJobs encoders;
    encoders.count = entries.size();
    encoders.parallel = job.jobs;
    encoders.work = [&](std::size_t k) {
        const std::size_t i = entries[k];
        if (madeLater(i))
            return true;
        results[i] = EncodeUnaligned(job, settings, i, remadeMasks[i]);
        encoded[i] = !results[i].failure;
        return !results[i].failure;
    };
    encoders.mustFollow = [&](std::size_t later, std::size_t earlier) {
        return job.picPaths[entries[later]] == job.picPaths[entries[earlier]];
    };
    encoders.share = [&](std::size_t k) { return requests[entries[k]].budget; };
    if (job.availableBytes)
        encoders.capacity = *job.availableBytes;
    encoders.stopRequested = stopRequested;
    return RunOrderedJobs(encoders);
}

// The manifest of the aligned pics: each encoded entry's transform, or none when it was made without.
AlignmentManifest TakeAlignments(
    const ConversionJob& job, const std::vector<AlignmentReport>& reports, const std::vector<char>& encoded)
{
    AlignmentManifest manifest;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (!encoded[i])
            continue;
        const std::string pic = FileNameOf(job.picPaths[i]);
        if (!reports[i].transform.empty())
            manifest[pic] = {LeadingInteger(job.numberTexts[i]), reports[i].transform};
        else
            manifest.erase(pic);  // a later entry of the same pic made it unaligned
    }
    return manifest;
}

// The page count of the book the run reads (to fit the pics to its pages, for the masks, for the alignment).
std::optional<std::size_t> BookPageCount(const ConversionJob& job)
{
    if (job.targetPages)
        return job.targetPages->size();
    for (const std::optional<MaskBook>* book : {&job.maskBook, &job.alignBook}) {
        if (*book)
            return (*book)->pages.size();
    }
    return std::nullopt;
}

// More scans than this beyond the book's last page, and the status asks whether Source holds the right book.
constexpr int kHandfulBeyondBook = 5;

// The manifest of the masked pics: each encoded entry's mask, unless it was made plain.
MaskManifest TakeMaskManifest(const ConversionJob& job, const std::vector<EntryMask>& masks,
    const std::vector<EncoderResult>& results, const std::vector<char>& encoded)
{
    MaskManifest manifest;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (!encoded[i])
            continue;
        const std::string pic = FileNameOf(job.picPaths[i]);
        if (masks[i].mask && results[i].maskWarnings.empty())
            manifest[pic] = *masks[i].mask;
        else
            manifest.erase(pic);  // a later entry of the same pic made it plain
    }
    return manifest;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Current's request with the values that the parameter controls show.
EncodeRequest CurrentRequest(MainWindowState& state, const ConversionSettings& globals, int row)
{
    Controls& controls = state.controls;
    EncodeRequest request;
    request.sourcePath = state.files.At(row).path;
    if (controls.IsChecked(ids::IDC_CHECK_BG))
        request.slice = SliceValue(controls.GetSliderPosition(ids::IDC_SLIDER_BG));
    if (controls.IsChecked(ids::IDC_CHECK_BSF))
        request.bsf
            = BsfItemText(controls.GetComboItems(ids::IDC_COMBO_BSF), controls.GetComboSelection(ids::IDC_COMBO_BSF));
    request.dpi = globals.DpiText();
    request.picPath = PicPathOf(state.paths, request.sourcePath, NamingSettings::Read(state.settings()));
    return request;
}

// Current's alignment, with the option on: the request set to align the scan to its page's mask. The warning
// when it is not aligned (none when no book is chosen), else empty.
std::string AlignCurrent(MainWindowState& state, const ConversionSettings& globals, int row, EncodeRequest& request)
{
    if (!globals.alignScans)
        return {};
    const MaskBookReading book = ReadAlignBook(state.language, true, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU));
    if (!book.book)
        return state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU).empty() ? std::string() : book.note;
    ClearFolder(AlignFolder(state.paths));
    CreateFolder(AlignFolder(state.paths));
    return AlignRequests(state.paths, *book.book, state.language, {&request}, {state.rows.GetNumberText(row)},
        AlignFolder(state.paths), 1)[0];
}

// Keeps the transform of Current's pic in the manifest, or takes the pic out of it.
void KeepCurrentAlignment(MainWindowState& state, int row, const EncodeRequest& request, const AlignmentReport& report)
{
    AlignmentManifest manifest = ReadAlignmentManifest(state.paths.picsFolder);
    if (report.transform.empty())
        manifest.erase(FileNameOf(request.picPath));
    else
        manifest[FileNameOf(request.picPath)] = {LeadingInteger(state.rows.GetNumberText(row)), report.transform};
    WriteAlignmentManifest(state.paths.picsFolder, manifest);
}

// Current's encoding, aligned to its page with the option on (a scan that does not match asks Continue, which
// encodes it as without the option, or Stop), with its page's mask when the book has one for it (the manifests
// follow); then the page as it will be when the Source field names a book that can be read, else (or when that page
// cannot be made) the pic, in the viewer.
void EncodeCurrent(MainWindowState& state, const ConversionSettings& globals, int row, EncodeRequest& request)
{
    const std::string bookPath = state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU);
    const MaskBookReading book = ReadMaskBook(state.language, true, bookPath);
    std::vector<std::string> warnings;
    if (std::string alignWarning = AlignCurrent(state, globals, row, request); !alignWarning.empty())
        warnings.push_back(alignWarning);
    std::optional<PicMask> mask;
    if (book.book && globals.maskWithPages) {
        ClearFolder(MaskFolder(state.paths));
        CreateFolder(MaskFolder(state.paths));
        EntryMask entryMask = MaskRequests(state.paths, *book.book, state.language, {&request},
            {state.rows.GetNumberText(row)}, MaskFolder(state.paths), 1)[0];
        mask = entryMask.mask;
        if (!entryMask.warning.empty())
            warnings.push_back(entryMask.warning);
    } else if (globals.maskWithPages && !bookPath.empty()) {
        warnings.push_back(book.note);  // with no book chosen, Current is what it was
    }
    std::vector<std::string> encoderWarnings;
    AlignmentReport report;
    if (EncodePic(state.paths.encoderPath, request, state.kept, state.prompts, &encoderWarnings, &report)
        != kRunSucceeded) {
        if (report.refused
            && state.prompts.AskContinueStop(
                NoMatchQuestion(state.language, request, state.rows.GetNumberText(row), report))) {
            ConversionSettings unaligned = globals;
            unaligned.alignScans = false;
            EncodeRequest plain = CurrentRequest(state, unaligned, row);
            FitCurrentToPage(state, unaligned, row, plain);  // it fitted before
            EncodeCurrent(state, unaligned, row, plain);
        }
        return;
    }
    KeepCurrentAlignment(state, row, request, report);
    for (const std::string& warning : encoderWarnings)
        warnings.push_back(FilledText(
            state.language.AddedText(texts::STRING_MASK_ENCODER), {FileNameOf(state.files.At(row).path), warning}));
    MaskManifest manifest = ReadMaskManifest(state.paths.picsFolder);
    if (mask && encoderWarnings.empty())
        manifest[FileNameOf(request.picPath)] = *mask;
    else
        manifest.erase(FileNameOf(request.picPath));
    WriteMaskManifest(state.paths.picsFolder, manifest);
    KeepPicPage(state.paths.picsFolder, request.picPath,
        {LeadingInteger(state.rows.GetNumberText(row)),
            book.book && (globals.maskWithPages || globals.alignScans || globals.fitToPage),
            manifest.count(FileNameOf(request.picPath)) != 0, !report.transform.empty(), !request.size.empty()});
    if (!warnings.empty())
        state.prompts.ShowMessage(Lines(warnings));

    state.controls.Enable(ids::IDC_STATIC_SIZE, true);
    UpdateSizeReport(state);
    // A page that cannot be made has said why; the pic is shown instead.
    const std::string shown
        = book.book ? MakeCurrentPage(state, bookPath, row).value_or(request.picPath) : request.picPath;
    if (!state.shell.OpenDocument(shown))
        state.prompts.ShowInformation(state.language.LocalizedText(texts::STRING_NO_VIEWER));
}

// The closing actions of every run: the buttons and the size follow the pics made, all of them or some.
void ShowPicsMade(const ConversionJob& job)
{
    UpdateActionButtons(job.controls, job.picPaths);
    job.controls.Enable(ids::IDC_STATIC_SIZE, true);
    UpdateSizeReport(job.picPaths, job.language, job.controls);
}

}  // namespace

ProgressSetup ConversionProgressSetup(const LanguageTable& language, int total)
{
    return {total, language.LocalizedText(texts::STRING_PROCESSED_PAGES), language.LocalizedText(texts::STRING_OF),
        language.LocalizedText(texts::STRING_PROGRESS), language.LocalizedText(texts::STRING_PROGRESS_STATUS),
        language.LocalizedText(texts::STRING_CANCEL), language.LocalizedText(texts::STRING_CONVERSION_FAILED),
        language.AddedText(texts::STRING_RUN_WARNINGS)};
}

EncodeValues EntryEncodeValues(const FileEntry& entry, const SettingsStore& settings, const ConversionSettings& globals,
    const std::vector<std::string>& bsfItems)
{
    const EntryValue own = ParseEntryValue(settings.ReadString(kSectionCurrent, entry.name));
    EncodeValues values;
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
    return {state.paths, state.language, state.kept, state.files.entries(),
        PicPathsOf(state.paths, state.files.entries()), state.controls.GetComboItems(ids::IDC_COMBO_BSF),
        NumberTexts(state.rows, state.files.Count()), settings, std::nullopt, std::nullopt, {}, std::nullopt, {},
        EncoderJobCount(settings.jobs), AvailableMemoryBytes(), state.controls, state.prompts, state.shell};
}

WalkResult<std::optional<std::vector<PageSize>>> ReadFitTargetPages(
    const ConversionSettings& settings, const std::string& targetPath, const LanguageTable& language)
{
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
    if (job.targetPages) {
        entryRequest.warning
            = UnfittedPageWarning(entryRequest.request, *job.targetPages, job.numberTexts[index], job.language);
        entryRequest.refusal
            = FitRequestToPage(entryRequest.request, *job.targetPages, job.numberTexts[index], job.language);
    }
    if (entryRequest.refusal.empty()) {
        EncoderAdmission admission = AdmitEncoding(entryRequest.request, job.availableBytes, job.language);
        entryRequest.refusal = std::move(admission.refusal);
        entryRequest.budget = admission.budget;
    }
    return entryRequest;
}

std::string ConversionStatusText(const LanguageTable& language, int result)
{
    if (result == kRunSucceeded)
        return language.LocalizedText(texts::STRING_CONVERSION_SUCCESS);
    if (result == kRunStopped)
        return language.LocalizedText(texts::STRING_CONVERSION_STOPPED);
    return language.LocalizedText(texts::STRING_CONVERSION_FAILED);
}

int ConversionWorker(const ConversionJob& job, ProgressWorkerSide& progress)
{
    const SettingsStore settings(job.paths.settingsPath);
    std::vector<EntryRequest> requests;
    for (std::size_t i = 0; i < job.entries.size(); ++i)
        requests.push_back(EntryEncodeRequest(job, settings, i));

    // The encoders run on threads of their own; their messages are shown here, on the worker's thread, one at a
    // time, and a failure is known before its message is shown: no entry starts while it is up. An entry refused
    // before encoding (fit to page) fails as an encoder would.
    for (const std::string& note : {job.alignNote, job.maskNote}) {
        if (!note.empty())
            progress.AddWarning(note);
    }
    if (job.alignBook)
        progress.ShowActivity(job.language.AddedText(texts::STRING_ALIGNING_SCANS));
    std::vector<double> textShares;
    std::vector<std::string> alignWarnings = AlignEntries(job, requests, textShares);
    std::optional<PendingMasks> pendingMasks = MaskEntries(job, requests);
    std::vector<std::optional<EntryMask>> remadeMasks(requests.size());  // of the pics made again unaligned
    std::vector<AlignmentReport> alignments(requests.size());

    std::vector<EncoderResult> results(requests.size());
    std::vector<char> encoded(requests.size(), 0);  // not vector<bool>: the encoders set their own at once
    FreeImageMessageScope freeImageMessages(job.prompts);
    OrderedJobs encoders;
    encoders.count = requests.size();
    encoders.parallel = job.jobs;
    encoders.work = [&](std::size_t i) {
        if (!requests[i].refusal.empty())
            results[i].failure = requests[i].refusal;
        else
            results[i] = RunEncoder(job.paths.encoderPath, requests[i].request, job.kept,
                requests[i].request.alignMask.empty() ? nullptr : &alignments[i],
                pendingMasks ? std::function<bool()>([&, i] { return pendingMasks->Await(i); }) : nullptr);
        if (alignments[i].refused)  // asked about once every other entry has finished
            results[i].failure.reset();
        encoded[i] = !results[i].failure && !alignments[i].refused;
        return !results[i].failure;
    };
    // The later entry of a shared pic is encoded after the earlier one and its pic stays, as one at a time.
    encoders.mustFollow
        = [&](std::size_t later, std::size_t earlier) { return job.picPaths[later] == job.picPaths[earlier]; };
    encoders.share = [&](std::size_t i) { return requests[i].refusal.empty() ? requests[i].budget : 0; };
    if (job.availableBytes)
        encoders.capacity = *job.availableBytes;
    encoders.stopRequested = [&] { return progress.IsCancelRequested(); };
    // What happened to a scan whose pic was made goes into the dialog's list, one line a scan, in list order; a
    // failure stops the run and is shown on its own.
    OrderedWarnings listed(requests.size(), [&](const std::string& line) { progress.AddWarning(line); });
    const auto warningLine = [&](std::size_t i, const std::string& maskWarning) {
        std::vector<std::string> warnings {requests[i].warning};
        warnings.insert(warnings.end(), results[i].warnings.begin(), results[i].warnings.end());
        warnings.push_back(alignWarnings[i]);
        warnings.push_back(maskWarning);
        for (const std::string& warning : results[i].maskWarnings)
            warnings.push_back(FilledText(
                job.language.AddedText(texts::STRING_MASK_ENCODER), {FileNameOf(job.entries[i].path), warning}));
        return RunWarningLine(job.language, job.entries[i].path, job.numberTexts[i], warnings);
    };
    const std::optional<std::size_t> bookPages = BookPageCount(job);
    int beyondBook = 0;  // entries finished whose page the book lacks
    encoders.finished = [&](std::size_t i, bool succeeded) {
        if (bookPages && LeadingInteger(job.numberTexts[i]) > int(*bookPages) && ++beyondBook == kHandfulBeyondBook + 1)
            progress.ShowStatus(FilledText(job.language.AddedText(texts::STRING_BEYOND_BOOK),
                {std::to_string(kHandfulBeyondBook), std::to_string(*bookPages)}));
        std::string line;
        if (!succeeded)
            job.prompts.ShowMessage(*results[i].failure);
        else if (!alignments[i].refused)  // a refused scan's line comes once its pic is made unaligned
            line = warningLine(i, pendingMasks ? pendingMasks->WarningOf(i) : std::string());
        listed.Finished(i, std::move(line));
        progress.Step();
    };
    const JobsEnd end = RunOrderedJobs(encoders);
    listed.Flush();

    int result = end == JobsEnd::Completed ? kRunSucceeded : end == JobsEnd::Stopped ? kRunStopped : kRunFailed;
    // A press during the last (or a failing) file makes the run stopped.
    if (progress.IsCancelRequested())
        result = kRunStopped;

    // The scans that did not match their pages. On a page with little text, its pic is made as the scan is, with a
    // warning; the others are listed in one question once every other entry has ended: Continue makes their pics
    // afresh without the alignment in this run, Stop leaves them out. A run that has failed or stopped only lists
    // them.
    bool leftOut = false;  // the scans that did not match, and only they, stopped the run
    std::vector<UnmatchedScan> unmatched;
    std::vector<std::size_t> unmatchedEntries;
    std::vector<std::size_t> remade;  // made afresh without the alignment
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (!alignments[i].refused)
            continue;
        if (textShares[i] < kLeastMatchableTextShare) {
            alignWarnings[i] = LittleTextWarning(
                job.language, requests[i].request, job.numberTexts[i], textShares[i], alignments[i]);
            remade.push_back(i);
        } else {
            unmatched.push_back({requests[i].request.sourcePath, job.numberTexts[i], alignments[i]});
            unmatchedEntries.push_back(i);
        }
    }
    if (!unmatched.empty()) {
        const ContinueStopQuestion question = UnmatchedScansQuestion(job.language, unmatched);
        leftOut = result == kRunSucceeded && !job.prompts.AskContinueStop(question);
        if (result != kRunSucceeded)
            job.prompts.ShowMessage(question.text);
        else if (leftOut)
            result = kRunStopped;
        else
            remade.insert(remade.end(), unmatchedEntries.begin(), unmatchedEntries.end());
    }
    std::sort(remade.begin(), remade.end());
    if ((result == kRunSucceeded || leftOut) && !remade.empty()) {
        if (EncodeUnmatched(job, settings, remade, requests, results, encoded, remadeMasks, encoders.stopRequested)
            != JobsEnd::Completed)
            result = progress.IsCancelRequested() ? kRunStopped : kRunFailed;
        for (std::size_t i : remade) {
            if (!encoded[i]) {
                if (results[i].failure)
                    job.prompts.ShowMessage(*results[i].failure);
            } else if (std::string line = warningLine(i, remadeMasks[i] ? remadeMasks[i]->warning : std::string());
                !line.empty()) {
                progress.AddWarning(line);
            }
        }
    }

    std::vector<EntryMask> masks = pendingMasks ? pendingMasks->Results() : std::vector<EntryMask>(requests.size());
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (remadeMasks[i])
            masks[i] = std::move(*remadeMasks[i]);
    }
    WriteMaskManifest(job.paths.picsFolder, TakeMaskManifest(job, masks, results, encoded));
    WriteAlignmentManifest(job.paths.picsFolder, TakeAlignments(job, alignments, encoded));
    const MaskManifest maskManifest = TakeMaskManifest(job, masks, results, encoded);
    WriteMaskManifest(job.paths.picsFolder, maskManifest);
    WriteAlignmentManifest(job.paths.picsFolder, TakeAlignments(job, alignments, encoded));
    WritePicPages(
        job.paths.picsFolder, RunPicPages(job, settings, requests, encoded, remadeMasks, maskManifest, alignments));
    std::string status = ConversionStatusText(job.language, result);
    if (result != kRunSucceeded)
        status += "\n" + PicsMadeText(job.language, job.picPaths, encoded);
    progress.ShowResult(status);
    ShowPicsMade(job);
    if (result == kRunSucceeded && job.settings.openConverted) {
        progress.WaitForDismiss();
        ViewPics(job.paths, job.language, job.picPaths, job.prompts, job.shell);
    }
    progress.EndRun();
    return result;
}

void OnConvert(MainWindowState& state, const ConversionSettings& settings, std::function<void(int)> onResult)
{
    const auto fail = [&](const std::string& message) {
        if (!message.empty())
            state.prompts.ShowMessage(message);
        if (onResult)
            onResult(kRunFailed);
    };
    RunLock lock = LockWorkFolders(state);
    if (!lock)
        return fail({});
    ConversionJob job = ConversionJob::For(state, settings);
    // Before the pics folder is emptied: the pics of the last run stay, and so does a scan among them.
    std::vector<std::string> scans;
    for (const FileEntry& entry : job.entries)
        scans.push_back(entry.path);
    if (std::optional<std::string> refusal = WorkFolderRefusal(state.paths, state.language, scans))
        return fail(*refusal);
    auto targetPages = ReadFitTargetPages(settings, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU), state.language);
    if (!targetPages.ok())
        return fail(targetPages.error);
    job.targetPages = std::move(targetPages.value);
    MaskBookReading book
        = ReadMaskBook(state.language, settings.maskWithPages, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU));
    job.maskBook = std::move(book.book);
    job.maskNote = std::move(book.note);
    MaskBookReading alignBook
        = ReadAlignBook(state.language, settings.alignScans, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU));
    job.alignBook = std::move(alignBook.book);
    job.alignNote = std::move(alignBook.note);

    std::error_code error;
    if (std::filesystem::exists(state.paths.picsFolder, error) && !ClearFolder(state.paths.picsFolder)) {
        state.prompts.ShowMessage(NotEmptiedMessage(state.language, state.paths.picsFolder));
        if (onResult)
            onResult(kRunFailed);
        return;
    }
    CreateFolder(state.paths.picsFolder);
    if (job.maskBook) {
        ClearFolder(MaskFolder(state.paths));
        CreateFolder(MaskFolder(state.paths));
    }
    if (job.alignBook) {
        ClearFolder(AlignFolder(state.paths));
        CreateFolder(AlignFolder(state.paths));
    }

    state.progress.Run(ConversionProgressSetup(state.language, state.files.Count()),
        [job = std::move(job), onResult = std::move(onResult), lock](ProgressWorkerSide& progress) mutable {
            const int result = ConversionWorker(job, progress);
            lock.reset();  // the run, its View included, has ended
            if (onResult)
                onResult(result);
        });
}

void OnConvert(MainWindowState& state)
{
    OnConvert(state, ConversionSettings::Read(state.settings()));
}

void OnConvertCurrent(MainWindowState& state)
{
    const int row = state.rows.GetCurrentRow();
    if (row < 0 || row >= state.files.Count())
        return;
    const RunLock lock = LockWorkFolders(state);
    if (!lock)
        return;
    const ConversionSettings globals = ConversionSettings::Read(state.settings());
    CreateWorkFolders(state.paths);
    EncodeRequest request = CurrentRequest(state, globals, row);

    std::string refusal = FitCurrentToPage(state, globals, row, request);
    if (refusal.empty())
        refusal = AdmitEncoding(request, AvailableMemoryBytes(), state.language).refusal;
    if (!refusal.empty()) {
        state.prompts.ShowMessage(refusal);
    } else {
        EncodeCurrent(state, globals, row, request);
    }
    UpdateActionButtons(state);
}

}  // namespace quillory
