/*
 * Stands in for the desktop shell: nothing is opened, each path is recorded under a lock and a
 * result chosen by the test is returned.
 */
#pragma once

#include "platform/Shell.h"

#include <mutex>
#include <string>
#include <vector>

namespace quillory::testing {

class FakeShell : public Shell {
public:
    bool OpenDocument(const std::string& path) override
    {
        std::lock_guard lock(m_mutex);
        // Recorded before the result is returned, so an attempt scripted to fail is listed as
        // well.
        openedDocuments.push_back(path);
        return documentResult;
    }
    bool OpenHelpPage(const std::string& path) override
    {
        std::lock_guard lock(m_mutex);
        openedHelpPages.push_back(path);
        return helpResult;
    }

    bool documentResult = true;
    bool helpResult = true;
    std::vector<std::string> openedDocuments;
    std::vector<std::string> openedHelpPages;

private:
    std::mutex m_mutex;
};

}  // namespace quillory::testing
