#include "djvu/Insertion.h"

#include "app/ControlIds.h"
#include "app/PicPages.h"
#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "djvu/EarlyJoin.h"
#include "djvu/InsertionFolders.h"
#include "djvu/JoinOutput.h"
#include "djvu/MaskedPicsCheck.h"
#include "djvu/PageRebuild.h"
#include "djvu/RebuildJobs.h"
#include "djvu/RebuiltPagesCheck.h"
#include "djvu/TargetPreparation.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "platform/HeldMessages.h"
#include "progress/OrderedJobs.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace quillory {

ProgressSetup InsertionProgressSetup(const LanguageTable& language, int total)
{
    return ProgressSetup {total, language.LocalizedText(texts::STRING_PROCESSED_PAGES),
        language.LocalizedText(texts::STRING_OF), language.LocalizedText(texts::STRING_INSERTION),
        language.LocalizedText(texts::STRING_INSERTION_STATUS), language.LocalizedText(texts::STRING_CANCEL),
        language.LocalizedText(texts::STRING_WRONG_INSERT), language.AddedText(texts::STRING_RUN_WARNINGS)};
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

InsertionOptions InsertionOptions::Read(const SettingsStore& settings)
{
    const bool ask = settings.ReadInt(kSectionGeneral, "CheckAskReplace") != 0;
    return {settings.ReadInt(kSectionGeneral, "CheckOpenInserted") != 0, settings.ReadInt(kSectionGeneral, "Jobs"),
        ask ? ExistingOutput::ask : ExistingOutput::replace};
}

ContinueStopQuestion ReplaceOutputQuestion(const LanguageTable& language, const std::string& outputPath)
{
    return {FilledText(language.AddedText(texts::STRING_REPLACE_OUTPUT), {outputPath}),
        language.AddedText(texts::STRING_REPLACE_QUESTION), language.AddedText(texts::STRING_REPLACE),
        language.LocalizedText(texts::STRING_CANCEL), {}};
}

namespace {

// An existing file that the output would replace; the target itself is refused by the run, without a question.
bool ReplacesAFile(const std::string& outputPath, const std::string& targetPath)
{
    std::error_code error;
    if (outputPath.empty() || !std::filesystem::is_regular_file(outputPath, error))
        return false;
    return !std::filesystem::equivalent(outputPath, targetPath, error);
}

// Whether the run may go on over an existing output, after the question or the refusal.
bool MayReplace(MainWindowState& state, ExistingOutput existing)
{
    const std::string output = state.controls.GetText(ids::IDC_EDIT_OUTPUT_DJVU);
    if (existing == ExistingOutput::replace || !ReplacesAFile(output, state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU)))
        return true;
    if (existing == ExistingOutput::refuse) {
        state.prompts.ShowMessage(FilledText(state.language.AddedText(texts::STRING_OUTPUT_EXISTS), {output}));
        return false;
    }
    return state.prompts.AskContinueStop(ReplaceOutputQuestion(state.language, output));
}

}  // namespace

void OnInsert(MainWindowState& state, const InsertionOptions& options, InsertionResult onResult)
{
    if (!MayReplace(state, options.existing)) {
        InsertionEnd end;
        end.outcome = options.existing == ExistingOutput::ask ? InsertionOutcome::stopped : InsertionOutcome::failed;
        if (onResult)
            onResult(end);
        return;
    }
    RunLock lock = LockWorkFolders(state);
    if (!lock) {
        if (onResult)
            onResult({});
        return;
    }
    std::size_t jobs = RebuildJobCount(options.jobs);
    state.progress.Run(InsertionProgressSetup(state.language, state.files.Count()),
        [&state, openOutput = options.openOutput, jobs, onResult = std::move(onResult), lock](
            ProgressWorkerSide& progress) mutable {
            const InsertionEnd end = InsertionWorker(state, progress, openOutput, jobs);
            lock.reset();
            if (onResult)
                onResult(end);
        });
}

void OnInsert(MainWindowState& state, InsertionResult onResult)
{
    OnInsert(state, InsertionOptions::Read(state.settings()), std::move(onResult));
}

namespace {

// What the page loop did: success when every entry's page was rebuilt, stopped at a Cancel or a stopping
// entry; how many pages were rebuilt.
struct PagesOutcome {
    InsertionOutcome outcome = InsertionOutcome::success;
    int rebuilt = 0;
};

// The entries that passed CheckEntry, in list order up to the first one refused.
struct CheckedEntries {
    std::vector<CheckedEntry> entries;
    std::optional<EntryRefusal> refusal;  // of the entry after them
};

CheckedEntries CheckEntries(MainWindowState& state, const RebuildContext& context)
{
    CheckedEntries checked;
    for (int i = 0; i < state.files.Count(); ++i) {
        std::variant<CheckedEntry, EntryRefusal> entry
            = CheckEntry(context, {i, state.files.At(i), state.rows.GetNumberText(i)});
        if (EntryRefusal* refusal = std::get_if<EntryRefusal>(&entry)) {
            checked.refusal = std::move(*refusal);
            break;
        }
        checked.entries.push_back(std::get<CheckedEntry>(std::move(entry)));
    }
    return checked;
}

// Removes the insertion's work folders when it goes, however the run ends.
struct WorkRemoval {
    const AppPaths& paths;
    ~WorkRemoval() { RemoveInsertionWork(paths); }
};

// The rebuilt entries' pages, each once, in list order.
std::vector<const CheckedEntry*> RebuiltPages(
    const std::vector<CheckedEntry>& entries, const std::vector<bool>& rebuilt)
{
    std::vector<const CheckedEntry*> pages;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (rebuilt[i] && seen.insert(entries[i].pagePath).second)
            pages.push_back(&entries[i]);
    }
    return pages;
}

// While the rebuilt pages' last checks run, those with a thumbnail get a new one (its messages held) and, when they
// did, the early join starts. True when every page shows and every thumbnail was made; else a failure has been
// shown: that of a page that cannot show before that of a thumbnail.
bool FinishRebuiltPages(const RebuildContext& context, const PreparedTarget& target, RebuiltPagesCheck& checks,
    const std::vector<const CheckedEntry*>& pages, const std::function<void()>& joinEarly)
{
    HeldMessages thumbnailMessages;
    bool renewed = true;
    if (target.thumbnails) {
        std::vector<int> pageNumbers;
        for (const CheckedEntry* page : pages)
            pageNumbers.push_back(page->pageNumber);
        renewed = RenewThumbnails(
            context.paths, context.kept, thumbnailMessages, *target.thumbnails, target.join.indexPath, pageNumbers);
    }
    if (renewed && !pages.empty())
        joinEarly();
    if (!checks.Finish(context.kept, context.prompts))
        return false;
    thumbnailMessages.ShowWith(context.prompts);
    return renewed;
}

// The message for the first checked entry whose masked pic does not fit its page's mask.
std::optional<std::string> StaleMaskedPicOf(
    MainWindowState& state, const RebuildContext& context, const std::vector<CheckedEntry>& entries, std::size_t jobs)
{
    std::vector<PicForPage> pics;
    for (const CheckedEntry& entry : entries)
        pics.push_back({entry.picPath, LeadingInteger(state.rows.GetNumberText(entry.index))});
    return StaleMaskedPic(
        context.paths, state.language, context.targetPath, pics, InsertionFolders(context.paths).work, jobs);
}

// `joinEarly` is called once the pages are rebuilt and their thumbnails renewed, when none failed, before their
// checks end.
PagesOutcome RebuildPages(MainWindowState& state, ProgressWorkerSide& progress, const RebuildContext& context,
    const PreparedTarget& target, RebuiltPagesCheck& checks, std::size_t jobs, const std::function<void()>& joinEarly)
{
    const CheckedEntries checked = CheckEntries(state, context);
    const std::vector<CheckedEntry>& entries = checked.entries;
    PagesOutcome pages;
    if (std::optional<std::string> stale = StaleMaskedPicOf(state, context, entries, jobs)) {
        context.prompts.ShowMessage(*stale);
        pages.outcome = InsertionOutcome::stopped;
        return pages;
    }
    // Each page is checked once its last entry has rebuilt it, as the others are rebuilt; its place in list order
    // is its first entry's.
    std::map<std::string, std::size_t> firstEntry;
    std::map<std::string, std::size_t> lastEntry;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        firstEntry.emplace(entries[i].pagePath, i);
        lastEntry[entries[i].pagePath] = i;
    }
    std::set<std::string> handedToChecks;
    const auto check = [&](const std::string& pagePath) {
        if (handedToChecks.insert(pagePath).second)
            checks.Add(firstEntry[pagePath], pagePath);
    };
    // The rebuilds run on threads of their own; their messages are shown here, on the worker's thread, one at a
    // time, once the rebuild has ended: no page starts while a message is up.
    std::vector<HeldMessages> messages(entries.size());
    OrderedJobs rebuilds;
    rebuilds.count = entries.size();
    rebuilds.parallel = jobs;
    rebuilds.work = [&](std::size_t i) {
        RebuildContext own {context.paths, context.kept, context.naming, messages[i], context.dump, context.splitFiles,
            context.targetPath, context.pageCount};
        return RebuildPage(own, entries[i]);
    };
    // A later entry of a page reads the page the earlier one made, and the pic's resolution is written into
    // the pic: such entries follow each other as one at a time.
    rebuilds.mustFollow = [&](std::size_t later, std::size_t earlier) {
        return entries[later].pagePath == entries[earlier].pagePath
            || entries[later].picPath == entries[earlier].picPath;
    };
    rebuilds.stopRequested = [&] { return progress.IsCancelRequested(); };
    bool failed = false;
    std::vector<bool> rebuiltEntries(entries.size());
    rebuilds.finished = [&](std::size_t i, bool rebuilt) {
        messages[i].ShowWith(context.prompts);
        failed = failed || !rebuilt;
        if (rebuilt) {
            rebuiltEntries[i] = true;
            ++pages.rebuilt;
            progress.Step();
            if (lastEntry[entries[i].pagePath] == i)
                check(entries[i].pagePath);
        }
    };
    JobsEnd end = RunOrderedJobs(rebuilds);
    RemoveChunkFolders(context.paths);  // while the last pages are checked
    const std::vector<const CheckedEntry*> rebuiltPages = RebuiltPages(entries, rebuiltEntries);
    for (const CheckedEntry* page : rebuiltPages)
        check(page->pagePath);  // a page whose last entry did not run
    failed = failed || !FinishRebuiltPages(context, target, checks, rebuiltPages, joinEarly);
    if (failed)
        pages.outcome = InsertionOutcome::failed;  // also after a Cancel: a page that failed is never joined
    else if (end == JobsEnd::Stopped)
        pages.outcome = InsertionOutcome::stopped;
    else if (checked.refusal && progress.IsCancelRequested())
        pages.outcome = InsertionOutcome::stopped;  // one at a time polls before it comes to the refused entry
    else if (checked.refusal) {
        context.prompts.ShowMessage(checked.refusal->message);
        pages.outcome
            = checked.refusal->outcome == EntryOutcome::stopped ? InsertionOutcome::stopped : InsertionOutcome::failed;
    }
    return pages;
}

}  // namespace

namespace {

// The message for the first entry whose pic was made for another page than its row names.
std::optional<std::string> PicOfAnotherPageMessage(MainWindowState& state)
{
    const std::vector<std::string> picPaths = PicPathsOf(state.paths, state.files.entries());
    std::vector<std::string> numberTexts;
    for (int row = 0; row < state.files.Count(); ++row)
        numberTexts.push_back(state.rows.GetNumberText(row));
    const std::optional<PicOfAnotherPage> other
        = FirstPicOfAnotherPage(ReadPicPages(state.paths.picsFolder), picPaths, numberTexts);
    if (!other)
        return std::nullopt;
    return FilledText(state.language.AddedText(texts::STRING_PIC_OTHER_PAGE),
        {other->picName, state.files.At(int(other->entry)).name, IntToText(other->madeFor), IntToText(other->rowPage)});
}

}  // namespace

InsertionEnd InsertionWorker(MainWindowState& state, ProgressWorkerSide& progress, bool openOutput, std::size_t jobs)
{
    std::string targetPath = state.controls.GetText(ids::IDC_EDIT_INPUT_DJVU);
    std::string outputPath = state.controls.GetText(ids::IDC_EDIT_OUTPUT_DJVU);
    InsertionEnd end;
    end.entries = state.files.Count();
    if (std::optional<std::string> other = PicOfAnotherPageMessage(state)) {
        state.prompts.ShowMessage(*other);
        end.outcome = InsertionOutcome::stopped;
        return FinishInsertion(state, progress, end, openOutput);
    }
    // The checkers start first: they read DjVuLibre's messages while the target is split.
    RebuiltPagesCheck checks(state.paths, jobs);
    progress.ShowActivity(state.language.AddedText(texts::STRING_SPLITTING_BOOK));
    std::optional<PreparedTarget> target
        = PrepareTarget(state.paths, state.language, state.prompts, targetPath, outputPath);
    if (!target)
        return FinishInsertion(state, progress, end, openOutput);
    // Prepared, the work folders hold only this run's files (before, a refused target may lie in them).
    const WorkRemoval removal {state.paths};

    NamingSettings naming = NamingSettings::Read(state.settings());
    const FolderFiles splitFiles(state.paths.splitFolder);
    RebuildContext context {
        state.paths, state.kept, naming, state.prompts, target->dump, splitFiles, targetPath, target->pageCount};
    // The pages are joined while the last of them are checked.
    std::optional<EarlyJoin> early;
    const auto joinEarly = [&] { early.emplace(state.paths, state.language, target->join, outputPath); };
    const PagesOutcome pages = RebuildPages(state, progress, context, *target, checks, jobs, joinEarly);
    end.outcome = pages.outcome;
    // A stop before any page was rebuilt writes nothing; the pages of another stop never replace an older output.
    if (pages.outcome == InsertionOutcome::failed || (pages.outcome == InsertionOutcome::stopped && pages.rebuilt == 0))
        return FinishInsertion(state, progress, end, openOutput);
    const OlderOutput older = pages.outcome == InsertionOutcome::stopped ? OlderOutput::kept : OlderOutput::replaced;
    const std::optional<std::string> written = early
        ? early->Finish(older, state.prompts)
        : JoinOutput(state.paths, state.language, state.prompts, target->join, outputPath, older);
    if (!written) {
        end.outcome = InsertionOutcome::failed;
        return FinishInsertion(state, progress, end, openOutput);
    }
    end.written = *written;
    end.pics = pages.rebuilt;
    if (older == OlderOutput::kept && *written != outputPath)
        end.olderKept = outputPath;
    return FinishInsertion(state, progress, end, openOutput);
}

std::string StoppedOutputText(const LanguageTable& language, const InsertionEnd& end)
{
    if (end.written.empty())
        return language.AddedText(texts::STRING_NOTHING_WRITTEN);
    std::string text = FilledText(language.AddedText(texts::STRING_STOPPED_OUTPUT),
        {std::to_string(end.pics), std::to_string(end.entries), end.written});
    if (!end.olderKept.empty())
        text += "\n" + FilledText(language.AddedText(texts::STRING_OLDER_OUTPUT_KEPT), {end.olderKept});
    return text;
}

InsertionEnd FinishInsertion(MainWindowState& state, ProgressWorkerSide& progress, InsertionEnd end, bool openOutput)
{
    if (end.outcome != InsertionOutcome::failed && progress.IsCancelRequested())
        end.outcome = InsertionOutcome::stopped;
    std::string result = InsertionResultText(state.language, end.outcome);
    if (end.outcome == InsertionOutcome::stopped)
        result += "\n" + StoppedOutputText(state.language, end);
    progress.ShowResult(result);
    if (end.outcome == InsertionOutcome::success && openOutput) {
        progress.WaitForDismiss();
        if (!state.shell.OpenDocument(end.written))
            state.prompts.ShowInformation(state.language.LocalizedText(texts::STRING_NO_VIEWER));
    }
    progress.EndRun();
    return end;
}

}  // namespace quillory
