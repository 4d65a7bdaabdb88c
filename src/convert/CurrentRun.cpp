#include "convert/CurrentRun.h"

#include "app/ActionButtons.h"
#include "app/ClearFolder.h"
#include "app/ControlIds.h"
#include "app/MaskManifest.h"
#include "app/PicPages.h"
#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "convert/ConversionJob.h"
#include "convert/CurrentPage.h"
#include "convert/EncoderBudget.h"
#include "convert/FitToPage.h"
#include "convert/RunFolders.h"
#include "convert/RunResult.h"
#include "convert/ScanAlignment.h"
#include "convert/SizeReport.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "platform/MachineCapacity.h"
#include "settings/NumberRule.h"

namespace quillory {

namespace {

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

}  // namespace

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
