#pragma once

#include "app/AppPaths.h"
#include "convert/EncodePic.h"
#include "convert/PicMasks.h"
#include "i18n/LanguageTable.h"
#include "platform/UserPrompts.h"

#include <map>
#include <string>
#include <vector>

namespace quillory {

// A scan's resolution over its page's: the mean of its sides' ratios, the ratio the alignment searches around.
double ScanPerPage(int scanWidth, int scanHeight, const PageSize& page);

// The book that the scans are aligned to when `alignScans` is on: none, and the note that says why no scan is
// aligned, when no book is given (`bookPath` empty), its name is not a DjVu name or it cannot be read.
MaskBookReading ReadAlignBook(const LanguageTable& language, bool alignScans, const std::string& bookPath);

// Sets each request (null: an entry that is not encoded) whose page of the book has a mask to align its scan
// to that mask: the mask at the page's size rendered into `folder` by up to `jobs` helper processes, the
// resolution ratio from the scan's size and the page's, and the pic's factor (its BSF, the factor of its fit
// size, or the whole factor nearest the page over the scan). `numberTexts` are the entries' "#" cells. For each
// request, the warning that says why its scan is not aligned, or empty: a page outside the book, without a mask,
// with a mask that cannot be read or without text.
// With `textShares`, each request's share of text pixels in its page's mask (0 for a request not aligned).
std::vector<std::string> AlignRequests(const AppPaths& paths, const MaskBook& book, const LanguageTable& language,
    const std::vector<EncodeRequest*>& requests, const std::vector<std::string>& numberTexts, const std::string& folder,
    std::size_t jobs, std::vector<double>* textShares = nullptr);

// The warning for a scan that did not match a page with less text than kLeastMatchableTextShare.
std::string LittleTextWarning(const LanguageTable& language, const EncodeRequest& request,
    const std::string& numberText, double textShare, const AlignmentReport& report);

// The share of a page mask's pixels that are text under which a scan that does not match the page is not told
// apart from one with nothing to match (docs/alignment.md has the figures): its pic is made as the scan is, with a
// warning. A mask without text is not aligned to at all.
inline constexpr double kLeastMatchableTextShare = 0.003;

// The question for a scan that does not match its page (`numberText` its "#" cell).
ContinueStopQuestion NoMatchQuestion(const LanguageTable& language, const EncodeRequest& request,
    const std::string& numberText, const AlignmentReport& report);

// A scan of a run that did not match its page.
struct UnmatchedScan {
    std::string sourcePath;
    std::string numberText;  // its "#" cell
    AlignmentReport report;
};

// The one question after a run about all its scans that did not match their pages (at least one): Continue
// encodes them unaligned, Stop leaves them out.
ContinueStopQuestion UnmatchedScansQuestion(const LanguageTable& language, const std::vector<UnmatchedScan>& scans);

// The transform an aligned pic was made with, for the manifest: its page (from 1) and the encoder's
// "shift X Y turn T scale S confidence C".
struct PicAlignment {
    int pageNumber = 0;
    std::string transform;
};

// The manifest of the aligned pics in the pics folder: `aligned.txt` of lines "PIC<tab>PAGE<tab>TRANSFORM", the
// shift in page pixels (the scan centre's off the page's), the turn in degrees clockwise, the scale in page
// pixels a scan pixel and the match's confidence. A pic that is not in it was not aligned.
using AlignmentManifest = std::map<std::string, PicAlignment>;

std::string AlignmentManifestPath(const std::string& picsFolder);
// The manifest as written; empty when there is none. Lines that are not of the form are passed over.
AlignmentManifest ReadAlignmentManifest(const std::string& picsFolder);
// Writes the manifest, or removes the file when it is empty; false when it cannot be written.
bool WriteAlignmentManifest(const std::string& picsFolder, const AlignmentManifest& manifest);

}  // namespace quillory
