/*
 * Words the warnings and the tally of a run, and passes warning lines on in list order.
 * OrderedWarnings holds one slot per entry and a cursor that stops at the first unfinished one.
 */
#include "convert/RunWarnings.h"

#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"

#include <set>

namespace quillory {

std::string RunWarningLine(const LanguageTable& language, const std::string& scanPath, const std::string& numberText,
    const std::vector<std::string>& warnings)
{
    std::string what;
    for (const std::string& warning : warnings) {
        if (!warning.empty())
            what += (what.empty() ? "" : " ") + warning;
    }
    if (what.empty())
        return {};
    const std::string name = FileNameOf(scanPath);
    if (numberText.empty())
        return FilledText(language.AddedText(texts::STRING_RUN_WARNING_NO_PAGE), {name, what});
    return FilledText(language.AddedText(texts::STRING_RUN_WARNING), {name, numberText, what});
}

std::string PicsMadeText(
    const LanguageTable& language, const std::vector<std::string>& picPaths, const std::vector<char>& made)
{
    std::set<std::string> all;
    std::set<std::string> done;
    for (std::size_t i = 0; i < picPaths.size(); ++i) {
        all.insert(picPaths[i]);
        // Entries beyond the end of `made` count as not made.
        if (i < made.size() && made[i])
            done.insert(picPaths[i]);
    }
    return FilledText(
        language.AddedText(texts::STRING_PICS_MADE), {std::to_string(done.size()), std::to_string(all.size())});
}

void OrderedWarnings::Finished(std::size_t index, std::string line)
{
    m_lines.at(index) = std::move(line);
    // If entry 1 finishes first, its line waits; once entry 0 finishes, both go out and m_next is
    // 2. An empty line still fills its slot, so it holds nothing back.
    for (; m_next < m_lines.size() && m_lines[m_next]; ++m_next) {
        if (!m_lines[m_next]->empty())
            m_add(*m_lines[m_next]);
    }
}

void OrderedWarnings::Flush()
{
    for (; m_next < m_lines.size(); ++m_next) {
        // An unset slot is an entry that never finished; it is passed over here instead of ending
        // the loop.
        if (m_lines[m_next] && !m_lines[m_next]->empty())
            m_add(*m_lines[m_next]);
    }
}

}  // namespace quillory
