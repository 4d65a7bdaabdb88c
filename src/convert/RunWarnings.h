#pragma once

#include "i18n/LanguageTable.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The line of a run's list of warnings about one scan: its file name and its page (the "#" cell; a scan without
// one is named alone) with what happened to it, the warnings joined in order, empty ones left out. Empty when
// every warning is.
std::string RunWarningLine(const LanguageTable& language, const std::string& scanPath, const std::string& numberText,
    const std::vector<std::string>& warnings);

// What a run that did not end well made: the pics of `picPaths` that were made (`made`, one flag an entry) of all,
// a pic shared by several entries counted once.
std::string PicsMadeText(
    const LanguageTable& language, const std::vector<std::string>& picPaths, const std::vector<char>& made);

// The warning lines of a run's entries in list order, whatever order the entries finish in: an entry's line goes
// to `add` once every entry before it has finished.
class OrderedWarnings {
public:
    OrderedWarnings(std::size_t count, std::function<void(const std::string&)> add)
        : m_lines(count)
        , m_add(std::move(add))
    {
    }

    // Entry `index` has finished; `line` is empty when it has no warning.
    void Finished(std::size_t index, std::string line);
    // The end of the run: the lines held behind entries that never finished (a stop), in list order.
    void Flush();

private:
    std::vector<std::optional<std::string>> m_lines;
    std::size_t m_next = 0;  // the first entry not yet passed on
    std::function<void(const std::string&)> m_add;
};

}  // namespace quillory
