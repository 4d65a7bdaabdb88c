/*
 * Aligns scans to the page masks of a DjVu book before encoding, words the messages about scans
 * that do not match, and keeps a text record of the aligned pics. AlignRequests makes two passes:
 * the first places a mask order for each request that can have one, the second reads the rendered
 * masks and changes the requests in place. A request that drops out at a check keeps its fields as
 * they were, so it can still be encoded unaligned. The manifest reader and writer share one
 * tab-separated line form and have to change together.
 */
#include "convert/ScanAlignment.h"

#include "app/ManifestFile.h"
#include "convert/MaskText.h"
#include "djvu/PageAssembly.h"
#include "djvu/PageMasks.h"
#include "djvu/TargetPageSizes.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "images/ImageSize.h"
#include "settings/NumberRule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace quillory {

namespace {

// Caps the factors worked out by rounding in PicFactor; a BSF given in the request is passed on
// without this cap.
constexpr int kLargestFactor = 12;

std::string RatioText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", ratio);
    return text;
}

// The pic's factor: the fit size's, the BSF, or the whole factor nearest the page over the scan.
int PicFactor(const EncodeRequest& request, PageSize page, double scanPerPage)
{
    // Only the width before the "x" counts, the height is not looked at: a page 2400 wide with a
    // fit size "600x800" gives 4, and with a width of 100 the quotient 24 is cut to 12.
    if (const std::size_t x = request.size.find('x'); x != std::string::npos) {
        const int width = LeadingInteger(request.size.substr(0, x));
        if (width > 0)
            return std::clamp(int(std::lround(double(page.width) / width)), 1, kLargestFactor);
    }
    // A BSF of 1 says no more than the default, so it falls through to the factor taken from the
    // resolutions.
    if (LeadingInteger(request.bsf) > 1)
        return LeadingInteger(request.bsf);
    // A ratio of 0.3 gives 3.33 and so 3. A scan much finer than the page, say a ratio of 4, would
    // round to 0, which the lower bound lifts to 1.
    return std::clamp(int(std::lround(1 / scanPerPage)), 1, kLargestFactor);
}

// A share as a percentage with two decimals.
std::string PercentText(double share)
{
    // A share of 0.003 gives "0.30"; the percent sign is not part of the text.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", share * 100);
    return text;
}

}  // namespace

double ScanPerPage(int scanWidth, int scanHeight, const PageSize& page)
{
    // The casts keep the fractions that integer division would drop: a 1275 x 1650 scan of a 2550
    // x 3300 page gives 0.5.
    return (double(scanWidth) / page.width + double(scanHeight) / page.height) / 2;
}

MaskBookReading ReadAlignBook(const LanguageTable& language, bool alignScans, const std::string& bookPath)
{
    if (!alignScans)
        return {};
    return ReadBook(
        language, bookPath, {texts::STRING_ALIGN_NO_BOOK, texts::STRING_ALIGN_NOT_DJVU, texts::STRING_ALIGN_BAD_BOOK});
}

std::vector<std::string> AlignRequests(const AppPaths& paths, const MaskBook& book, const LanguageTable& language,
    const std::vector<EncodeRequest*>& requests, const std::vector<std::string>& numberTexts, const std::string& folder,
    std::size_t jobs, std::vector<double>* textShares)
{
    // Indexed like `requests`, with an empty text where there is nothing to warn about.
    std::vector<std::string> warnings(requests.size());
    // Clears whatever the caller's vector held, so that entries skipped below read 0.
    if (textShares)
        textShares->assign(requests.size(), 0);
    std::vector<MaskOrder> orders;
    // Skipped requests get no order, so the two indexes drift apart: with requests 0 and 2
    // ordered, `ordered` is {0, 2} and answer 1 belongs to request 2.
    std::vector<std::size_t> ordered;  // the entry of each order
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (!requests[i])
            continue;
        const int pageNumber = LeadingInteger(numberTexts[i]);
        // Pages count from 1. The test for less than 1 comes first, so a negative number never
        // reaches the unsigned cast.
        if (pageNumber < 1 || std::size_t(pageNumber) > book.pages.size()) {
            warnings[i] = FilledText(language.AddedText(texts::STRING_ALIGN_PAGE_OUTSIDE),
                {FileNameOf(requests[i]->sourcePath), IntToText(pageNumber), IntToText(int(book.pages.size()))});
            continue;
        }
        if (!ReadImageSize(requests[i]->sourcePath))
            continue;  // the encoder tells what is wrong with the file
        // The file is named after the entry and not the page, so two scans of one page do not
        // share a mask file: entry 0 gets "1.pbm". `folder` is joined as it is and has to end in a
        // separator.
        orders.push_back({pageNumber, 1, folder + IntToText(int(i) + 1) + ".pbm"});
        ordered.push_back(i);
    }
    // All masks are rendered in this one call, and the loop below relies on answer k belonging to
    // order k.
    const std::vector<MaskAnswer> answers = RenderPageMasks(paths, language, book.path, orders, folder, jobs);
    for (std::size_t k = 0; k < orders.size(); ++k) {
        const std::size_t i = ordered[k];
        EncodeRequest& request = *requests[i];
        const std::string name = FileNameOf(request.sourcePath);
        const std::string pageText = IntToText(orders[k].pageNumber);
        if (answers[k].kind == MaskAnswer::Kind::NoMask) {
            warnings[i] = FilledText(language.AddedText(texts::STRING_ALIGN_NO_PAGE_MASK), {name, pageText});
            continue;
        }
        if (answers[k].kind == MaskAnswer::Kind::Failed) {
            warnings[i]
                = FilledText(language.AddedText(texts::STRING_ALIGN_UNREADABLE), {name, pageText, answers[k].reason});
            continue;
        }
        const std::optional<double> textShare = MaskTextShare(orders[k].pbmPath);
        if (!textShare) {
            warnings[i] = FilledText(language.AddedText(texts::STRING_ALIGN_UNREADABLE),
                {name, pageText, "\"" + orders[k].pbmPath + "\" is not a PBM file"});
            continue;
        }
        // Only a mask with no text pixel at all is turned away; a very small share still goes on
        // to be aligned. This is the last check, and the request is changed only after it.
        if (*textShare == 0) {
            warnings[i] = FilledText(language.AddedText(texts::STRING_ALIGN_NO_TEXT), {name, pageText});
            continue;
        }
        if (textShares)
            (*textShares)[i] = *textShare;
        // The page number was checked against the book in the first pass, so the step from 1-based
        // to 0-based stays in range.
        const PageSize page = book.pages[std::size_t(orders[k].pageNumber - 1)];
        const ImageSize scan = *ReadImageSize(request.sourcePath);
        const double scanPerPage = ScanPerPage(scan.width, scan.height, page);
        // Has to come before the next two lines, since PicFactor reads the size and the BSF that
        // they overwrite.
        const int factor = PicFactor(request, page, scanPerPage);
        request.size.clear();
        // A factor of 1 is written as an empty BSF. The fit size is cleared above because the
        // factor now stands in for it.
        request.bsf = factor > 1 ? IntToText(factor) : std::string();
        request.alignMask = orders[k].pbmPath;
        request.alignRatio = RatioText(scanPerPage);
        request.pageWidth = page.width;
        request.pageHeight = page.height;
    }
    return warnings;
}

ContinueStopQuestion NoMatchQuestion(const LanguageTable& language, const EncodeRequest& request,
    const std::string& numberText, const AlignmentReport& report)
{
    // The fields are filled by position: the explanation, the question, the two button texts and
    // the text for when nobody can be asked. Reordering them would compile and show the wrong
    // texts.
    return {FilledText(language.AddedText(texts::STRING_ALIGN_NO_MATCH),
                {FileNameOf(request.sourcePath), IntToText(LeadingInteger(numberText)), report.confidence,
                    report.threshold})
            + " " + language.AddedText(texts::STRING_ALIGN_WHY),
        language.AddedText(texts::STRING_ALIGN_QUESTION), language.AddedText(texts::STRING_ALIGN_CONTINUE),
        language.AddedText(texts::STRING_ALIGN_STOP), language.AddedText(texts::STRING_ALIGN_UNASKED)};
}

std::string LittleTextWarning(const LanguageTable& language, const EncodeRequest& request,
    const std::string& numberText, double textShare, const AlignmentReport& report)
{
    return FilledText(language.AddedText(texts::STRING_ALIGN_LITTLE_TEXT),
        {FileNameOf(request.sourcePath), IntToText(LeadingInteger(numberText)), PercentText(textShare),
            PercentText(kLeastMatchableTextShare), report.confidence});
}

ContinueStopQuestion UnmatchedScansQuestion(const LanguageTable& language, const std::vector<UnmatchedScan>& scans)
{
    // The threshold is stated once, from the first scan, while each scan's line below gives its
    // own confidence. `front` needs a list that is not empty.
    std::string text = FilledText(language.AddedText(texts::STRING_ALIGN_UNMATCHED), {scans.front().report.threshold});
    for (const UnmatchedScan& scan : scans)
        text += "\n"
            + FilledText(language.AddedText(texts::STRING_ALIGN_UNMATCHED_SCAN),
                {FileNameOf(scan.sourcePath), IntToText(LeadingInteger(scan.numberText)), scan.report.confidence});
    return {text + "\n\n" + language.AddedText(texts::STRING_ALIGN_UNMATCHED_WHY),
        language.AddedText(texts::STRING_ALIGN_UNMATCHED_QUESTION),
        language.AddedText(texts::STRING_ALIGN_ENCODE_UNALIGNED), language.AddedText(texts::STRING_ALIGN_LEAVE_OUT),
        language.AddedText(texts::STRING_ALIGN_UNMATCHED_UNASKED)};
}

std::string AlignmentManifestPath(const std::string& picsFolder)
{
    return picsFolder + "aligned.txt";
}

AlignmentManifest ReadAlignmentManifest(const std::string& picsFolder)
{
    AlignmentManifest manifest;
    // A file that cannot be opened makes the first getline fail, so the result is an empty
    // manifest and no error.
    std::ifstream file(AlignmentManifestPath(picsFolder));
    for (std::string line; std::getline(file, line);) {
        const std::size_t first = line.find('\t');
        // Without a first tab the search is skipped, because npos + 1 wraps to 0 and would search
        // from the start of the line.
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        // Passes over lines with fewer than two tabs, an empty pic name or an empty transform.
        if (second == std::string::npos || first == 0 || second + 1 >= line.size())
            continue;
        // In "p1.djvu<tab>12<tab>shift" the tabs are at 7 and 10, so this takes 2 characters from
        // 8, "12".
        const int page = LeadingInteger(line.substr(first + 1, second - first - 1));
        if (page >= 1)
            manifest[line.substr(0, first)] = PicAlignment {page, line.substr(second + 1)};
    }
    return manifest;
}

bool WriteAlignmentManifest(const std::string& picsFolder, const AlignmentManifest& manifest)
{
    std::vector<std::string> lines;
    // The map iterates in order of the pic names, so the same entries give the same lines however
    // they were added.
    for (const auto& [pic, alignment] : manifest)
        lines.push_back(pic + "\t" + std::to_string(alignment.pageNumber) + "\t" + alignment.transform);
    return WriteManifestLines(AlignmentManifestPath(picsFolder), lines);
}

}  // namespace quillory
