/*
 * Settles the scans whose alignment was refused, once the other entries have ended. Scans with too
 * little text are set to be encoded without alignment and get a warning; the rest are put to the
 * user in one question. The chosen entries are then encoded again in list order, and their
 * failures or warnings are reported. ConversionWorker passes in the run's result and goes on with
 * the one returned, before the manifests are written.
 */
#include "convert/EntryEncoding.h"

#include "convert/RunResult.h"
#include "convert/ScanAlignment.h"

#include <algorithm>

namespace quillory {

int EntryEncoding::SettleUnmatchedScans(int result, ProgressWorkerSide& progress)
{
    bool leftOut = false;  // the scans that did not match, and only they, stopped the run
    std::vector<UnmatchedScan> unmatched;
    std::vector<std::size_t> unmatchedEntries;
    std::vector<std::size_t> remade;  // made afresh without the alignment
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (!alignments[i].refused)
            continue;
        // A share below the limit goes without a question; a share equal to it counts as unmatched
        // and is asked about.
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
        // The question is asked only while the run is still a success, since && stops at a false
        // left side. After a failure or a cancel its text is shown as a plain message, and none of
        // these scans is made.
        leftOut = result == kRunSucceeded && !job.prompts.AskContinueStop(question);
        if (result != kRunSucceeded)
            job.prompts.ShowMessage(question.text);
        else if (leftOut)
            result = kRunStopped;
        else
            remade.insert(remade.end(), unmatchedEntries.begin(), unmatchedEntries.end());
    }
    // The two groups were appended one after the other: little-text entry 4 and unmatched entries
    // 1 and 3 give 4, 1, 3, and sorting restores 1, 3, 4.
    std::sort(remade.begin(), remade.end());
    // After Stop, `remade` holds only the little-text scans. They are still encoded, and a
    // completed encoding leaves the result at kRunStopped.
    if ((result == kRunSucceeded || leftOut) && !remade.empty()) {
        if (EncodeUnmatched(remade, [&] { return progress.IsCancelRequested(); }) != JobsEnd::Completed)
            result = progress.IsCancelRequested() ? kRunStopped : kRunFailed;
        for (std::size_t i : remade) {
            // An entry without a pic and without a recorded failure, such as one not started after
            // a cancel, is passed over silently.
            if (!encoded[i]) {
                if (results[i].failure)
                    job.prompts.ShowMessage(*results[i].failure);
            } else if (std::string line = WarningLine(i, remadeMasks[i] ? remadeMasks[i]->warning : std::string());
                       !line.empty()) {
                progress.AddWarning(line);
            }
        }
    }
    return result;
}

}  // namespace quillory
