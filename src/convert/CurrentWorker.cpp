#include "convert/CurrentWorker.h"

#include "app/MaskManifest.h"
#include "app/PicPages.h"
#include "convert/ConversionRun.h"
#include "convert/CurrentPage.h"
#include "convert/RunFolders.h"
#include "convert/RunResult.h"
#include "convert/ScanAlignment.h"
#include "convert/StoppableStep.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "settings/NumberRule.h"

#include <optional>

namespace quillory {

namespace {

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Current's alignment, with the option on: the request set to align the scan to its page's mask. The warning
// when it is not aligned (none when no book is chosen), else empty.
std::string AlignCurrent(const CurrentJob& job, const ConversionSettings& settings, EncodeRequest& request)
{
    if (!settings.alignScans)
        return {};
    const MaskBookReading book = ReadAlignBook(job.language, true, job.bookPath);
    if (!book.book)
        return job.bookPath.empty() ? std::string() : book.note;
    RecreateFolder(AlignFolder(job.paths));
    return AlignRequests(
        job.paths, *book.book, job.language, {&request}, {job.numberText}, AlignFolder(job.paths), 1)[0];
}

// Keeps the transform of Current's pic in the manifest, or takes the pic out of it.
void KeepCurrentAlignment(const CurrentJob& job, const EncodeRequest& request, const AlignmentReport& report)
{
    AlignmentManifest manifest = ReadAlignmentManifest(job.paths.picsFolder);
    if (report.transform.empty())
        manifest.erase(FileNameOf(request.picPath));
    else
        manifest[FileNameOf(request.picPath)] = {LeadingInteger(job.numberText), report.transform};
    WriteAlignmentManifest(job.paths.picsFolder, manifest);
}

// How Current's encoding came out: its result, the pic, and whether the Source field names a book that can be
// read (its page is then made).
struct CurrentPic {
    int result = kRunFailed;
    std::string picPath;
    bool forBook = false;
};

// Steps 1 and 2 of CurrentWorker, the encoder under `stop`.
CurrentPic EncodeCurrent(
    const CurrentJob& job, const ConversionSettings& settings, EncodeRequest request, ToolStop& stop)
{
    const MaskBookReading book = ReadMaskBook(job.language, true, job.bookPath);
    std::vector<std::string> warnings;
    if (std::string alignWarning = AlignCurrent(job, settings, request); !alignWarning.empty())
        warnings.push_back(alignWarning);
    std::optional<PicMask> mask;
    if (book.book && settings.maskWithPages) {
        RecreateFolder(MaskFolder(job.paths));
        EntryMask entryMask = MaskRequests(
            job.paths, *book.book, job.language, {&request}, {job.numberText}, MaskFolder(job.paths), 1)[0];
        mask = entryMask.mask;
        if (!entryMask.warning.empty())
            warnings.push_back(entryMask.warning);
    } else if (settings.maskWithPages && !job.bookPath.empty()) {
        warnings.push_back(book.note);  // with no book chosen, Current is what it was
    }
    std::vector<std::string> encoderWarnings;
    AlignmentReport report;
    if (EncodePic(job.paths.encoderPath, request, job.kept, job.prompts, &encoderWarnings, &report, &stop)
        != kRunSucceeded) {
        if (stop.IsStopped())
            return {kRunStopped, {}, false};
        if (!report.refused)
            return {kRunFailed, {}, false};
        if (!job.prompts.AskContinueStop(NoMatchQuestion(job.language, request, job.numberText, report)))
            return {kRunStopped, {}, false};
        ConversionSettings unaligned = settings;
        unaligned.alignScans = false;
        return EncodeCurrent(job, unaligned, job.request, stop);
    }
    KeepCurrentAlignment(job, request, report);
    for (const std::string& warning : encoderWarnings)
        warnings.push_back(
            FilledText(job.language.AddedText(texts::STRING_MASK_ENCODER), {FileNameOf(job.entry.path), warning}));
    MaskManifest manifest = ReadMaskManifest(job.paths.picsFolder);
    if (mask && encoderWarnings.empty())
        manifest[FileNameOf(request.picPath)] = *mask;
    else
        manifest.erase(FileNameOf(request.picPath));
    WriteMaskManifest(job.paths.picsFolder, manifest);
    KeepPicPage(job.paths.picsFolder, request.picPath,
        {LeadingInteger(job.numberText),
            book.book && (settings.maskWithPages || settings.alignScans || settings.fitToPage),
            manifest.count(FileNameOf(request.picPath)) != 0, !report.transform.empty(), !request.size.empty()});
    if (!warnings.empty())
        job.prompts.ShowMessage(Lines(warnings));
    return {kRunSucceeded, request.picPath, book.book.has_value()};
}

}  // namespace

int CurrentWorker(const CurrentJob& job, ProgressWorkerSide& progress, const std::function<void(int)>& onResult)
{
    ToolStop stop;
    CurrentPic pic;
    bool cancelled = RunStoppable(progress, stop, [&] { pic = EncodeCurrent(job, job.settings, job.request, stop); })
        || progress.IsCancelRequested();
    // A page that cannot be made has said why; the pic is shown instead.
    std::optional<std::string> page;
    if (pic.result == kRunSucceeded && pic.forBook && !cancelled) {
        progress.ShowActivity(job.language.AddedText(texts::STRING_MAKING_CURRENT_PAGE));
        cancelled = RunStoppable(progress, stop, [&] { page = MakeCurrentPage(job); }) || progress.IsCancelRequested();
    }
    // The unit is done once the page is: a press before is a Cancel, not the dialog's dismissal.
    progress.Step();
    if (progress.IsCancelRequested())  // pressed as the last step ended
        cancelled = true;
    const int result = cancelled ? kRunStopped : pic.result;
    if (onResult)
        onResult(result);
    progress.ShowResult(ConversionStatusText(job.language, result));
    if (result == kRunSucceeded && !job.shell.OpenDocument(page.value_or(pic.picPath)))
        job.prompts.ShowInformation(job.language.LocalizedText(texts::STRING_NO_VIEWER));
    progress.EndRun();
    return result;
}

}  // namespace quillory
