/*
 * Sorts the measured pages of one scan and judges the best against the runner-up and the
 * alignment's least confidence.
 */
#include "match/ScanMatch.h"

#include "align/AlignScan.h"

#include <algorithm>

namespace quillory {

ScanMatch Judged(std::vector<PageFit> measured)
{
    // Equal confidences go by page number, so the result does not depend on the order of
    // measuring.
    std::sort(measured.begin(), measured.end(), [](const PageFit& a, const PageFit& b) {
        return a.confidence != b.confidence ? a.confidence > b.confidence : a.page < b.page;
    });
    ScanMatch match;
    if (!measured.empty())
        match.best = measured[0];
    if (measured.size() > 1)
        match.runnerUp = measured[1];
    // A lone page has a runner-up of confidence 0 and needs only the least. Otherwise 18.0 against
    // 6.0 just reaches the margin of 3.
    if (match.best.confidence < align::kMinimumConfidence)
        match.kind = MatchKind::NotFound;
    else if (match.best.confidence >= kSureMargin * match.runnerUp.confidence)
        match.kind = MatchKind::Found;
    else if (match.runnerUp.confidence >= align::kMinimumConfidence)
        match.kind = MatchKind::Ambiguous;
    else
        match.kind = MatchKind::NotFound;
    return match;
}

}  // namespace quillory
