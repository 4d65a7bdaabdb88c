#pragma once

#include "convert/ConversionJob.h"
#include "convert/EncodePic.h"
#include "convert/PicMasks.h"
#include "progress/OrderedJobs.h"
#include "progress/ProgressProtocol.h"
#include "settings/SettingsStore.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The encoding of a Convert's entries and what became of each: its request, the alignment of its scan, its mask,
// its encoder's result and whether its pic was made. The steps of a run, in order: Encode, then
// SettleUnmatchedScans (AlignmentQuestion.cpp), then WriteManifests (RunManifests.cpp).
struct EntryEncoding {
    // Builds every entry's request, aligns the scans of the entries that are encoded when the run aligns to a book
    // (but those named to be converted unaligned) and starts rendering their masks when the run has a book.
    EntryEncoding(const ConversionJob& job, const SettingsStore& settings);

    // Encodes the entries, up to job.jobs at once, starting them in list order and no further one after the first
    // failure or a cancel; entries of one pic run one after the other in list order. Every started entry is
    // finished and stepped; a failure's message is shown at once, the warnings of the entries whose pics are made
    // go into the dialog's list in list order. A scan that did not match its page is left for
    // SettleUnmatchedScans.
    JobsEnd Encode(ProgressWorkerSide& progress);

    // The scans that did not match their pages: on a page with little text its pic is made as the scan is, with a
    // warning; the others are listed in one question: Continue makes their pics afresh without the alignment in
    // this run, Stop leaves them out (the run is then stopped). A run that has failed or stopped (`result`) only
    // lists them. Returns the run's result after them.
    int SettleUnmatchedScans(int result, ProgressWorkerSide& progress);

    // The manifests of the pics folder: the masked pics, the aligned pics and the pics' pages.
    void WriteManifests();

    const ConversionJob& job;
    const SettingsStore& settings;
    std::vector<EntryRequest> requests;
    std::vector<double> textShares;  // of each entry's page mask, when aligned
    std::vector<std::string> alignWarnings;  // why each entry's scan is not aligned
    std::optional<PendingMasks> pendingMasks;
    std::vector<std::optional<EntryMask>> remadeMasks;  // of the pics made again unaligned
    std::vector<AlignmentReport> alignments;
    std::vector<EncoderResult> results;
    std::vector<char> encoded;  // not vector<bool>: the encoders set their own at once

private:
    // The line of entry `i` in the dialog's list of warnings, with `maskWarning` for its mask.
    std::string WarningLine(std::size_t i, const std::string& maskWarning) const;
    // The pics of scans that did not match, made afresh without the alignment, up to job.jobs at once. A scan whose
    // pic a later entry has made keeps that entry's pic, as one encoder at a time would.
    JobsEnd EncodeUnmatched(const std::vector<std::size_t>& entries, const std::function<bool()>& stopRequested);
};

}  // namespace quillory
