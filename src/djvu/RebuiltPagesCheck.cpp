/*
 * Hands rebuilt pages to a fixed set of djvupagecheck processes and gathers their verdicts at the
 * end. Add and AddDocumentPage record a page under its place and Send writes it to the next
 * checker in turn; Finish waits for the checkers, so pages must be added before it.
 */
#include "djvu/RebuiltPagesCheck.h"

#include "djvu/PageCheck.h"
#include "i18n/FilledText.h"
#include "tools/ToolFailure.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace quillory {

RebuiltPagesCheck::RebuiltPagesCheck(const AppPaths& paths, std::size_t checkers)
    : m_checkerPath(paths.ToolPath("djvupagecheck"))
{
    ToolCommand command(m_checkerPath);
    command.Add("-");
    // At least one checker is started, since Send takes the next index modulo their number.
    for (std::size_t i = 0; i < std::max<std::size_t>(checkers, 1); ++i)
        m_checkers.push_back({std::make_unique<ToolWithInput>(command)});
}

RebuiltPagesCheck::~RebuiltPagesCheck() = default;

void RebuiltPagesCheck::Add(std::size_t place, const std::string& pagePath)
{
    Send(place, std::to_string(place) + "\t" + pagePath, {pagePath, pagePath});
}

void RebuiltPagesCheck::AddDocumentPage(std::size_t place, const std::string& documentPath, int pageNumber)
{
    Send(place, std::to_string(place) + ":" + std::to_string(pageNumber) + "\t" + documentPath,
        {documentPath, std::to_string(pageNumber), true});
}

void RebuiltPagesCheck::Send(std::size_t place, const std::string& item, CheckedPage page)
{
    m_pages[place] = std::move(page);
    Checker& checker = m_checkers[m_next];
    m_next = (m_next + 1) % m_checkers.size();
    // The unused value is the greatest size_t, so the first place given always replaces it.
    checker.firstPlace = std::min(checker.firstPlace, place);
    // A checker that has gone tells why when it is waited for.
    checker.tool->Write(item + std::string(1, '\0'));
}

bool RebuiltPagesCheck::Finish(const KeptTexts& kept, UserPrompts& prompts)
{
    std::optional<std::pair<std::size_t, std::string>> first;  // the least place that failed, and its message
    for (Checker& checker : m_checkers) {
        const ToolRun run = checker.tool->Wait();
        // A checker that was given no page has nothing to report, even if its run failed.
        if (run.Succeeded() || checker.firstPlace == ~std::size_t(0))
            continue;
        // The message when the checker does not name a page: it is laid to the least place the
        // checker was given.
        std::pair<std::size_t, std::string> failure {
            checker.firstPlace, ToolFailureText(kept, m_checkerPath, run, m_pages[checker.firstPlace].file)};
        if (run.exitCode == kPageCannotShow) {  // only an exit sets the code
            // "PLACE<tab>reason"; the last line reads the tab as a blank.
            const std::string line = LastOutputLine(run.output);
            // A last line of "7 reason" blames place 7 instead. Without a blank, or with a place
            // that was never added, the general message stays.
            const std::size_t blank = line.find(' ');
            const std::size_t place = std::strtoul(line.c_str(), nullptr, 10);
            if (blank != std::string::npos && m_pages.count(place)) {
                const CheckedPage& page = m_pages[place];
                failure = {place,
                    FilledText(kept.Get(page.ofDocument ? texts::STRING_REBUILT_BOOK_PAGE_NOT_SHOWN
                                                        : texts::STRING_REBUILT_PAGE_NOT_SHOWN),
                        {page.shown, line.substr(blank + 1)})};
            }
        }
        // Checkers finish with places in no particular order, so the least is kept: failures at 9
        // and then 4 show the one at 4.
        if (!first || failure.first < first->first)
            first = std::move(failure);
    }
    if (!first)
        return true;
    prompts.ShowMessage(first->second);
    return false;
}

}  // namespace quillory
