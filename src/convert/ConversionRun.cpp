#include "convert/ConversionRun.h"

#include "app/ActionButtons.h"
#include "app/ClearFolder.h"
#include "app/ControlIds.h"
#include "app/RunLock.h"
#include "app/WorkFolderRefusal.h"
#include "convert/EntryEncoding.h"
#include "convert/FreeImageMessages.h"
#include "convert/RunFolders.h"
#include "convert/RunWarnings.h"
#include "convert/ScanAlignment.h"
#include "convert/SizeReport.h"
#include "convert/ViewPics.h"

#include <filesystem>

namespace quillory {

namespace {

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
    // The encoders run on threads of their own; their messages are shown here, on the worker's thread, one at a
    // time, and a failure is known before its message is shown: no entry starts while it is up. An entry refused
    // before encoding (fit to page) fails as an encoder would.
    for (const std::string& note : {job.alignNote, job.maskNote}) {
        if (!note.empty())
            progress.AddWarning(note);
    }
    if (job.alignBook)
        progress.ShowActivity(job.language.AddedText(texts::STRING_ALIGNING_SCANS));
    EntryEncoding entries(job, settings);
    FreeImageMessageScope freeImageMessages(job.prompts);
    const JobsEnd end = entries.Encode(progress);

    int result = end == JobsEnd::Completed ? kRunSucceeded : end == JobsEnd::Stopped ? kRunStopped : kRunFailed;
    // A press during the last (or a failing) file makes the run stopped.
    if (progress.IsCancelRequested())
        result = kRunStopped;
    result = entries.SettleUnmatchedScans(result, progress);
    entries.WriteManifests();

    std::string status = ConversionStatusText(job.language, result);
    if (result != kRunSucceeded)
        status += "\n" + PicsMadeText(job.language, job.picPaths, entries.encoded);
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
        RecreateFolder(MaskFolder(state.paths));
    }
    if (job.alignBook) {
        RecreateFolder(AlignFolder(state.paths));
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

}  // namespace quillory
