#include "convert/CurrentRun.h"

#include "app/ActionButtons.h"
#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "convert/ConversionJob.h"
#include "convert/ConversionRun.h"
#include "convert/CurrentWorker.h"
#include "convert/EncoderBudget.h"
#include "convert/FitToPage.h"
#include "convert/RunFolders.h"
#include "convert/RunResult.h"
#include "convert/SizeReport.h"
#include "platform/MachineCapacity.h"

#include <atomic>
#include <memory>

namespace quillory {

namespace {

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

ProgressSetup CurrentProgressSetup(const LanguageTable& language)
{
    ProgressSetup setup = ConversionProgressSetup(language, 1);
    setup.closeWithResult = true;  // the viewer, or a message, tells how it ended
    return setup;
}

}  // namespace

void OnConvertCurrent(MainWindowState& state)
{
    const int row = state.rows.GetCurrentRow();
    if (row < 0 || row >= state.files.Count())
        return;
    RunLock lock = LockWorkFolders(state);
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
        UpdateActionButtons(state);
        return;
    }
    CurrentJob job {state.paths, state.language, state.kept, state.files.At(row), row, state.rows.GetNumberText(row),
        state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU), globals, NamingSettings::Read(state.settings()),
        std::move(request), state.prompts, state.shell};
    // Given before the result closes the dialog: the worker may still open the viewer when Run returns.
    auto result = std::make_shared<std::atomic<int>>(kRunFailed);
    state.progress.Run(CurrentProgressSetup(state.language),
        [job = std::move(job), lock = std::move(lock), result](ProgressWorkerSide& progress) mutable {
            CurrentWorker(job, progress, [&result](int ended) { result->store(ended); });
            lock.reset();  // the run, its viewer included, has ended
        });
    if (result->load() == kRunSucceeded) {
        state.controls.Enable(ids::IDC_STATIC_SIZE, true);
        UpdateSizeReport(state);
    }
    UpdateActionButtons(state);
}

}  // namespace quillory
