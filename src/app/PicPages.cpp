/*
 * Records for which page each pic was made and how, in pages.txt, and finds a listed pic that no
 * longer fits its row. Reading goes through Split and PageOf, writing through HowText, and both
 * use one table of words, so the two directions agree.
 */
#include "app/PicPages.h"

#include "app/ManifestFile.h"
#include "filelist/PathHelpers.h"
#include "settings/NumberRule.h"

#include <array>
#include <fstream>

namespace quillory {

namespace {

// The order here is the order of the words in the file; reading accepts them in any order.
constexpr std::array<std::pair<const char*, bool PicPage::*>, 4> kHowWords = {{{"book", &PicPage::forPage},
    {"masked", &PicPage::masked}, {"aligned", &PicPage::aligned}, {"fitted", &PicPage::fitted}}};

// With forPage and masked set this gives "book,masked"; with no flag set, "-".
std::string HowText(const PicPage& page)
{
    std::string how;
    for (const auto& [word, flag] : kHowWords)
        if (page.*flag)
            how += (how.empty() ? "" : ",") + std::string(word);
    return how.empty() ? "-" : how;
}

// Nothing for a word it does not know.
std::optional<PicPage> PageOf(int pageNumber, const std::string& how)
{
    PicPage page {pageNumber};
    if (how == "-")
        return page;
    for (const std::string& word : Split(how, ',')) {
        bool known = false;
        for (const auto& [name, flag] : kHowWords)
            if (word == name)
                known = page.*flag = true;
        if (!known)
            return std::nullopt;
    }
    return page;
}

}  // namespace

std::string PicPagesPath(const std::string& picsFolder)
{
    return picsFolder + "pages.txt";
}

PicPages ReadPicPages(const std::string& picsFolder)
{
    PicPages pages;
    std::ifstream file(PicPagesPath(picsFolder));
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> fields = Split(line, '\t');
        // An empty third field passes this test but is refused by PageOf, since the empty word is
        // not in the table.
        if (fields.size() != 3 || fields[0].empty() || fields[1].empty())
            continue;
        if (std::optional<PicPage> page = PageOf(LeadingInteger(fields[1]), fields[2]))
            pages[fields[0]] = *page;
    }
    return pages;
}

bool WritePicPages(const std::string& picsFolder, const PicPages& pages)
{
    std::vector<std::string> lines;
    for (const auto& [pic, page] : pages)
        lines.push_back(pic + "\t" + std::to_string(page.pageNumber) + "\t" + HowText(page));
    return WriteManifestLines(PicPagesPath(picsFolder), lines);
}

// Rewrites the whole manifest from what could be read, so a line that ReadPicPages passes over is
// not carried on.
bool KeepPicPage(const std::string& picsFolder, const std::string& picPath, const PicPage& page)
{
    PicPages pages = ReadPicPages(picsFolder);
    // The key is the file name alone, as FirstPicOfAnotherPage looks it up.
    pages[FileNameOf(picPath)] = page;
    return WritePicPages(picsFolder, pages);
}

std::optional<PicOfAnotherPage> FirstPicOfAnotherPage(
    const PicPages& pages, const std::vector<std::string>& picPaths, const std::vector<std::string>& numberTexts)
{
    for (std::size_t i = 0; i < picPaths.size() && i < numberTexts.size(); ++i) {
        const std::string name = FileNameOf(picPaths[i]);
        const auto found = pages.find(name);
        const int rowPage = LeadingInteger(numberTexts[i]);
        // A pic recorded with "book" for page 5 in a row numbered 7 is returned with madeFor 5 and
        // rowPage 7. Recorded without "book", or for page 0, it fits any row.
        if (found != pages.end() && found->second.forPage && found->second.pageNumber >= 1
            && found->second.pageNumber != rowPage)
            return PicOfAnotherPage {i, name, found->second.pageNumber, rowPage};
    }
    return std::nullopt;
}

}  // namespace quillory
