/*
 * Stands in for dialogs where nobody can be asked: each question is printed through ShowMessage
 * and answered with a fixed value.
 */
#include "cli/StderrPrompts.h"

namespace quillory::cli {

void StderrPrompts::ShowMessage(const std::string& text)
{
    m_console.WriteLine("quillory-cli: " + text);
}

bool StderrPrompts::AskOkCancel(const std::string& text)
{
    ShowMessage(text);
    return true;
}

bool StderrPrompts::AskContinueStop(const ContinueStopQuestion& question)
{
    // The advice is joined on with a space only when there is some.
    ShowMessage(question.unasked.empty() ? question.text : question.text + " " + question.unasked);
    return false;
}

}  // namespace quillory::cli
