#pragma once

#include <string>

namespace quillory {

// The desktop shell: opening documents with their associated viewer and help pages in the web browser.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens the document with the application associated with its type; false when none could be opened.
    virtual bool OpenDocument(const std::string& path) = 0;
    // Opens a help page in the web browser; false when no browser is set up or it could not be started.
    virtual bool OpenHelpPage(const std::string& path) = 0;
};

}  // namespace quillory
