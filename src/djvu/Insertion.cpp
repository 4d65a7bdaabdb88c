#include "djvu/Insertion.h"

#include "app/ControlIds.h"
#include "app/RunLock.h"
#include "djvu/JoinOutput.h"
#include "djvu/PageRebuild.h"
#include "djvu/TargetPreparation.h"
#include "filelist/NamingRules.h"

namespace quillory {

ProgressSetup InsertionProgressSetup(const LanguageTable& language, int total)
{
    return ProgressSetup {total, language.LocalizedText(texts::STRING_PROCESSED_PAGES),
        language.LocalizedText(texts::STRING_OF), language.LocalizedText(texts::STRING_INSERTION),
        language.LocalizedText(texts::STRING_INSERTION_STATUS), language.LocalizedText(texts::STRING_CANCEL)};
}

std::string InsertionResultText(const LanguageTable& language, InsertionOutcome outcome)
{
    switch (outcome) {
    case InsertionOutcome::success:
        return language.LocalizedText(texts::STRING_GOOD_INSERT);
    case InsertionOutcome::stopped:
        return language.LocalizedText(texts::STRING_INSERTION_STOPPED);
    case InsertionOutcome::failed:
        break;
    }
    return language.LocalizedText(texts::STRING_WRONG_INSERT);
}

void OnInsert(MainWindowState& state, bool openOutput, InsertionResult onResult)
{
    RunLock lock = LockWorkFolders(state.paths, state.language, state.prompts);
    if (!lock) {
        if (onResult)
            onResult(InsertionOutcome::failed);
        return;
    }
    state.progress.Run(InsertionProgressSetup(state.language, state.files.Count()),
        [&state, openOutput, onResult = std::move(onResult), lock](ProgressWorkerSide& progress) mutable {
            InsertionOutcome outcome = InsertionWorker(state, progress, openOutput);
            lock.reset();
            if (onResult)
                onResult(outcome);
        });
}

void OnInsert(MainWindowState& state, InsertionResult onResult)
{
    OnInsert(state, state.settings().ReadInt(kSectionGeneral, "CheckOpenInserted") != 0, std::move(onResult));
}

namespace {

// What the page loop did: success when every entry's page was rebuilt, stopped at a Cancel or a stopping
// entry; how many pages were rebuilt.
struct PagesOutcome {
    InsertionOutcome outcome = InsertionOutcome::success;
    int rebuilt = 0;
};

PagesOutcome RebuildPages(MainWindowState& state, ProgressWorkerSide& progress, const RebuildContext& context)
{
    PagesOutcome pages;
    for (int i = 0; i < state.files.Count(); ++i) {
        if (progress.IsCancelRequested())
            return {InsertionOutcome::stopped, pages.rebuilt};
        EntryOutcome entry = RebuildPage(context, {i, state.files.At(i), state.rows.GetNumberText(i)});
        if (entry == EntryOutcome::failed)
            return {InsertionOutcome::failed, pages.rebuilt};
        if (entry == EntryOutcome::stopped)
            return {InsertionOutcome::stopped, pages.rebuilt};
        ++pages.rebuilt;
        progress.Step();
    }
    return pages;
}

}  // namespace

InsertionOutcome InsertionWorker(MainWindowState& state, ProgressWorkerSide& progress, bool openOutput)
{
    std::string targetPath = state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU);
    std::string outputPath = state.controls.GetText(ids::IDC_EDIT_OUTPUT_DJVU);
    std::optional<PreparedTarget> target
        = PrepareTarget(state.paths, state.language, state.prompts, targetPath, outputPath);
    if (!target)
        return FinishInsertion(state, progress, outputPath, InsertionOutcome::failed, openOutput);

    NamingSettings naming = NamingSettings::Read(state.settings());
    RebuildContext context {
        state.paths, state.kept, naming, state.prompts, target->dump, targetPath, target->pageCount};
    PagesOutcome pages = RebuildPages(state, progress, context);
    // A stop before any page was rebuilt writes nothing: an older output stays as it was.
    if (pages.outcome == InsertionOutcome::stopped && pages.rebuilt == 0)
        return FinishInsertion(state, progress, outputPath, pages.outcome, openOutput, false);
    if (pages.outcome != InsertionOutcome::failed && !JoinOutput(state.paths, state.prompts, target->join, outputPath))
        pages.outcome = InsertionOutcome::failed;
    return FinishInsertion(state, progress, outputPath, pages.outcome, openOutput);
}

InsertionOutcome FinishInsertion(MainWindowState& state, ProgressWorkerSide& progress, const std::string& outputPath,
    InsertionOutcome outcome, bool openOutput, bool outputWritten)
{
    if (outcome != InsertionOutcome::failed && progress.IsCancelRequested())
        outcome = InsertionOutcome::stopped;
    if (outcome == InsertionOutcome::stopped)
        progress.FillBar();
    std::string result = InsertionResultText(state.language, outcome);
    if (outcome == InsertionOutcome::stopped && !outputWritten)
        result += "\n" + std::string(kNothingWritten);
    progress.ShowResult(result);
    if (outcome == InsertionOutcome::success && openOutput) {
        progress.WaitForDismiss();
        if (!state.shell.OpenDocument(outputPath))
            state.prompts.ShowMessage(state.language.LocalizedText(texts::STRING_NO_VIEWER));
    }
    progress.EndRun();
    return outcome;
}

}  // namespace quillory
