/*
 * Turns a verdict on a scan into a sentence for the user, filling the page numbers and confidences
 * into a translated text.
 */
#include "match/MatchRefusal.h"

#include "align/AlignScan.h"
#include "i18n/FilledText.h"

#include <cstdio>

namespace quillory {

std::string ConfidenceText(double confidence)
{
    // Rounded for display only: 34.18 becomes "34.2", while the verdicts use the full value.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", confidence);
    return text;
}

std::string RefusalText(const LanguageTable& language, const ScanMatch& match)
{
    const std::string best = std::to_string(match.best.page);
    const std::string runnerUp = std::to_string(match.runnerUp.page);
    switch (match.kind) {
    case MatchKind::Found:
        break;
    case MatchKind::Unreadable:
        return language.AddedText(texts::STRING_MATCH_UNREADABLE);
    case MatchKind::Ambiguous:
        return FilledText(language.AddedText(texts::STRING_MATCH_AMBIGUOUS),
            {best, runnerUp, ConfidenceText(match.best.confidence), ConfidenceText(match.runnerUp.confidence)});
    case MatchKind::NotFound:
        // NotFound has three reasons, told apart in this order. Page 0 means that no page was
        // measured at all, so there is no confidence to quote.
        if (match.best.page == 0)
            return language.AddedText(texts::STRING_MATCH_NO_TEXT_PAGE);
        if (match.best.confidence < align::kMinimumConfidence)
            return FilledText(language.AddedText(texts::STRING_MATCH_BELOW),
                {best, ConfidenceText(match.best.confidence), ConfidenceText(align::kMinimumConfidence)});
        // What remains is a best page above the least confidence that does not lead its runner-up
        // by the margin.
        return FilledText(language.AddedText(texts::STRING_MATCH_NOT_SURE),
            {best, ConfidenceText(match.best.confidence), ConfidenceText(kSureMargin), runnerUp,
                ConfidenceText(match.runnerUp.confidence)});
    }
    return {};
}

}  // namespace quillory
