#include "convert/ConversionRun.h"

#include "app/ActionButtons.h"
#include "app/ClearFolder.h"
#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "convert/EncoderJobs.h"
#include "convert/EntryValues.h"
#include "convert/FitToPage.h"
#include "convert/FreeImageMessages.h"
#include "convert/SizeReport.h"
#include "convert/ViewPics.h"
#include "djvu/TargetPageSizes.h"
#include "progress/OrderedJobs.h"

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
    std::filesystem::create_directory(folder, ignored);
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
    auto targetPages = ReadFitTargetPages(globals, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU));
    if (!targetPages.ok() || !targetPages.value)
        return targetPages.error;
    const std::string numberText = state.rows.GetNumberText(row);
    if (std::string warning = UnfittedPageWarning(request, *targetPages.value, numberText, state.language);
        !warning.empty())
        state.prompts.ShowMessage(warning);
    return FitRequestToPage(request, *targetPages.value, numberText, state.language);
}

// The closing actions of a successful run.
void FinishSucceededRun(const ConversionJob& job, ProgressWorkerSide& progress)
{
    UpdateActionButtons(job.controls, job.picPaths);
    job.controls.Enable(ids::IDC_STATIC_SIZE, true);
    UpdateSizeReport(job.paths.picsFolder, job.language, job.controls);
    if (job.settings.openConverted) {
        progress.WaitForDismiss();
        ViewPics(job.paths, job.language, job.picPaths, job.prompts, job.shell);
    }
}

}  // namespace

ProgressSetup ConversionProgressSetup(const LanguageTable& language, int total)
{
    return {total, language.LocalizedText(texts::STRING_PROCESSED_PAGES), language.LocalizedText(texts::STRING_OF),
        language.LocalizedText(texts::STRING_PROGRESS), language.LocalizedText(texts::STRING_PROGRESS_STATUS),
        language.LocalizedText(texts::STRING_CANCEL)};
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
        NumberTexts(state.rows, state.files.Count()), settings, std::nullopt, EncoderJobCount(settings.jobs),
        state.controls, state.prompts, state.shell};
}

WalkResult<std::optional<std::vector<PageSize>>> ReadFitTargetPages(
    const ConversionSettings& settings, const std::string& targetPath)
{
    if (!settings.fitToPage || targetPath.empty())
        return {};
    WalkResult<std::vector<PageSize>> pages = ReadTargetPageSizes(targetPath);
    if (!pages.ok())
        return {std::nullopt, pages.error};
    return {std::move(pages.value), {}};
}

EntryRequest EntryEncodeRequest(const ConversionJob& job, const SettingsStore& settings, std::size_t index)
{
    const FileEntry& entry = job.entries[index];
    const EncodeValues values = EntryEncodeValues(entry, settings, job.settings, job.bsfItems);
    EntryRequest entryRequest {
        {entry.path, values.bsf, values.slice, job.settings.DpiText(), job.picPaths[index], {}}, {}, {}};
    if (job.targetPages) {
        entryRequest.warning
            = UnfittedPageWarning(entryRequest.request, *job.targetPages, job.numberTexts[index], job.language);
        entryRequest.refusal
            = FitRequestToPage(entryRequest.request, *job.targetPages, job.numberTexts[index], job.language);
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
    std::vector<EncoderResult> results(requests.size());
    FreeImageMessageScope freeImageMessages(job.prompts);
    OrderedJobs encoders;
    encoders.count = requests.size();
    encoders.parallel = job.jobs;
    encoders.work = [&](std::size_t i) {
        if (!requests[i].refusal.empty())
            results[i].failure = requests[i].refusal;
        else
            results[i] = RunEncoder(job.paths.encoderPath, requests[i].request, job.kept);
        return !results[i].failure;
    };
    // The later entry of a shared pic is encoded after the earlier one and its pic stays, as one at a time.
    encoders.mustFollow
        = [&](std::size_t later, std::size_t earlier) { return job.picPaths[later] == job.picPaths[earlier]; };
    encoders.stopRequested = [&] { return progress.IsCancelRequested(); };
    encoders.finished = [&](std::size_t i, bool succeeded) {
        if (!succeeded) {
            job.prompts.ShowMessage(*results[i].failure);
        } else {
            if (!requests[i].warning.empty())
                job.prompts.ShowMessage(requests[i].warning);
            for (const std::string& warning : results[i].warnings)
                job.prompts.ShowMessage(warning);
        }
        progress.Step();
    };
    const JobsEnd end = RunOrderedJobs(encoders);

    int result = end == JobsEnd::Completed ? kRunSucceeded : end == JobsEnd::Stopped ? kRunStopped : kRunFailed;
    // A press during the last (or a failing) file makes the run stopped.
    if (progress.IsCancelRequested())
        result = kRunStopped;

    progress.ShowResult(ConversionStatusText(job.language, result));
    if (result == kRunSucceeded)
        FinishSucceededRun(job, progress);
    progress.EndRun();
    return result;
}

void OnConvert(MainWindowState& state, const ConversionSettings& settings, std::function<void(int)> onResult)
{
    RunLock lock = LockWorkFolders(state);
    if (!lock) {
        if (onResult)
            onResult(kRunFailed);
        return;
    }
    ConversionJob job = ConversionJob::For(state, settings);
    auto targetPages = ReadFitTargetPages(settings, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU));
    if (!targetPages.ok()) {  // before the pics folder is emptied: the pics of the last run stay
        state.prompts.ShowMessage(targetPages.error);
        if (onResult)
            onResult(kRunFailed);
        return;
    }
    job.targetPages = std::move(targetPages.value);

    ClearFolder(state.paths.picsFolder);
    CreateFolder(state.paths.picsFolder);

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
    const FileEntry& entry = state.files.At(row);
    const SettingsStore settings = state.settings();
    Controls& controls = state.controls;

    EncodeRequest request;
    request.sourcePath = entry.path;
    if (controls.IsChecked(ids::IDC_CHECK_BG))
        request.slice = SliceValue(controls.GetSliderPosition(ids::IDC_SLIDER_BG));
    if (controls.IsChecked(ids::IDC_CHECK_BSF))
        request.bsf
            = BsfItemText(controls.GetComboItems(ids::IDC_COMBO_BSF), controls.GetComboSelection(ids::IDC_COMBO_BSF));
    const ConversionSettings globals = ConversionSettings::Read(settings);
    request.dpi = globals.DpiText();
    CreateWorkFolders(state.paths);
    request.picPath = PicPathOf(state.paths, entry.path, NamingSettings::Read(settings));

    if (std::string refusal = FitCurrentToPage(state, globals, row, request); !refusal.empty()) {
        state.prompts.ShowMessage(refusal);
    } else if (EncodePic(state.paths.encoderPath, request, state.kept, state.prompts) == kRunSucceeded) {
        controls.Enable(ids::IDC_STATIC_SIZE, true);
        UpdateSizeReport(state);
        if (!state.shell.OpenDocument(request.picPath))
            state.prompts.ShowMessage(state.language.LocalizedText(texts::STRING_NO_VIEWER));
    }
    UpdateActionButtons(state);
}

}  // namespace quillory
