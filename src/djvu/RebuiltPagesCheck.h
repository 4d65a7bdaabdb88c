#pragma once

#include "app/AppPaths.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"
#include "tools/RunConsoleTool.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillory {

// Checks that DjVuLibre can show each rebuilt page while the other pages are rebuilt, with the program folder's
// djvupagecheck: `checkers` processes started at once, given the pages on their input in turn as they come.
class RebuiltPagesCheck {
public:
    RebuiltPagesCheck(const AppPaths& paths, std::size_t checkers);
    ~RebuiltPagesCheck();
    RebuiltPagesCheck(const RebuiltPagesCheck&) = delete;
    RebuiltPagesCheck& operator=(const RebuiltPagesCheck&) = delete;

    // The page file at `pagePath`, the page of list place `place`, is rebuilt for the last time; from one thread.
    void Add(std::size_t place, const std::string& pagePath);
    // Page `pageNumber` (from 1) of the document written at `documentPath` is the rebuilt page of list place
    // `place`; a message names it by its number. From the thread that adds the others.
    void AddDocumentPage(std::size_t place, const std::string& documentPath, int pageNumber);
    // Once every page added is checked: true when all show. Otherwise the page of the least place that does not
    // (or that a check could not run for) has been shown with its reason, and the result is false.
    bool Finish(const KeptTexts& kept, UserPrompts& prompts);

private:
    struct Checker {
        std::unique_ptr<ToolWithInput> tool;
        std::size_t firstPlace = ~std::size_t(0);  // the least place given to it
    };
    // What a page's messages name: the file the checker read and the page as told.
    struct CheckedPage {
        std::string file;
        std::string shown;
        bool ofDocument = false;
    };
    void Send(std::size_t place, const std::string& item, CheckedPage page);

    std::string m_checkerPath;
    std::vector<Checker> m_checkers;
    std::map<std::size_t, CheckedPage> m_pages;  // by place
    std::size_t m_next = 0;  // the checker of the next page
};

}  // namespace quillory
