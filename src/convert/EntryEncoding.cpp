#include "convert/EntryEncoding.h"

#include "convert/RunFolders.h"
#include "convert/RunWarnings.h"
#include "convert/ScanAlignment.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "settings/NumberRule.h"

#include <algorithm>

namespace quillory {

namespace {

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

std::vector<EntryRequest> EntryRequests(const ConversionJob& job, const SettingsStore& settings)
{
    std::vector<EntryRequest> requests;
    for (std::size_t i = 0; i < job.entries.size(); ++i)
        requests.push_back(EntryEncodeRequest(job, settings, i));
    return requests;
}

}  // namespace

EntryEncoding::EntryEncoding(const ConversionJob& runJob, const SettingsStore& runSettings)
    : job(runJob)
    , settings(runSettings)
    , requests(EntryRequests(job, settings))
    , alignWarnings(AlignEntries(job, requests, textShares))
    , pendingMasks(MaskEntries(job, requests))
    , remadeMasks(requests.size())
    , alignments(requests.size())
    , results(requests.size())
    , encoded(requests.size(), 0)
{
}

JobsEnd EntryEncoding::Encode(ProgressWorkerSide& progress)
{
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
            line = WarningLine(i, pendingMasks ? pendingMasks->WarningOf(i) : std::string());
        listed.Finished(i, std::move(line));
        progress.Step();
    };
    const JobsEnd end = RunOrderedJobs(encoders);
    listed.Flush();
    return end;
}

std::string EntryEncoding::WarningLine(std::size_t i, const std::string& maskWarning) const
{
    std::vector<std::string> warnings {requests[i].warning};
    warnings.insert(warnings.end(), results[i].warnings.begin(), results[i].warnings.end());
    warnings.push_back(alignWarnings[i]);
    warnings.push_back(maskWarning);
    for (const std::string& warning : results[i].maskWarnings)
        warnings.push_back(
            FilledText(job.language.AddedText(texts::STRING_MASK_ENCODER), {FileNameOf(job.entries[i].path), warning}));
    return RunWarningLine(job.language, job.entries[i].path, job.numberTexts[i], warnings);
}

JobsEnd EntryEncoding::EncodeUnmatched(
    const std::vector<std::size_t>& entries, const std::function<bool()>& stopRequested)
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

}  // namespace quillory
