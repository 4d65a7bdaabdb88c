/*
 * Builds a one-page DjVu file that shows the current entry's page with its new pic. The book is
 * prepared, the entry checked against it, its page rebuilt in the split folder, and djvm bundles
 * that page into current.djvu. Each step relies on the one before, and the first failure ends the
 * work with an empty result.
 */
#include "convert/CurrentPage.h"

#include "djvu/ComponentNames.h"
#include "djvu/PageRebuild.h"
#include "djvu/TargetPreparation.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"
#include "tools/RunConsoleTool.h"
#include "tools/ToolFailure.h"

#include <variant>

namespace quillory {

std::optional<std::string> MakeCurrentPage(const CurrentJob& job)
{
    const AppPaths& paths = job.paths;
    // The same path is given to PrepareTarget and later to djvm as the file to write.
    const std::string pagePath = paths.workFolder + "current.djvu";
    std::optional<PreparedTarget> target
        = PrepareTarget(paths, job.language, job.prompts, job.bookPath, pagePath, OutputOwner::program);
    if (!target)
        return std::nullopt;
    const FolderFiles splitFiles(paths.splitFolder);
    const RebuildContext context {
        paths, job.kept, job.naming, job.prompts, target->dump, splitFiles, job.bookPath, target->pageCount};
    // A refusal comes back as a value and is shown here, whereas RebuildPage is given the prompts
    // through `context`.
    std::variant<CheckedEntry, EntryRefusal> entry = CheckEntry(context, {job.row, job.entry, job.numberText});
    if (const EntryRefusal* refusal = std::get_if<EntryRefusal>(&entry)) {
        job.prompts.ShowMessage(refusal->message);
        return std::nullopt;
    }
    const CheckedEntry& checked = std::get<CheckedEntry>(entry);
    if (!RebuildPage(context, checked))
        return std::nullopt;
    // djvm bundles the page with the shared files it includes, found by their bare names in splitFolder.
    ToolCommand bundle(paths.djvmPath);
    // The output is a full path because djvm runs with splitFolder as its folder; a bare name
    // there would put the bundle among the split files.
    bundle.Add("-c").AddPath(pagePath).AddPath(FileNameOf(checked.pagePath));
    const ToolRun run = RunConsoleTool(bundle, paths.splitFolder);
    if (!run.Succeeded()) {
        job.prompts.ShowMessage(ToolFailureText(job.kept, paths.djvmPath, run, checked.pagePath));
        return std::nullopt;
    }
    return pagePath;
}

}  // namespace quillory
