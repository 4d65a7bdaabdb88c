#pragma once

#include "cli/ConsoleWriter.h"
#include "platform/UserPrompts.h"

#include <string>

namespace quillory::cli {

// Messages go to the console as "quillory-cli: <text>", after an open progress line has been ended;
// questions are answered with OK, and Continue or Stop with Stop, after the text with its `unasked` advice.
class StderrPrompts : public UserPrompts {
public:
    explicit StderrPrompts(ConsoleWriter& console = StderrConsole())
        : m_console(console)
    {
    }

    void ShowMessage(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    bool AskContinueStop(const ContinueStopQuestion& question) override;

private:
    ConsoleWriter& m_console;
};

}  // namespace quillory::cli
