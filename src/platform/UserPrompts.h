#pragma once

#include <string>

namespace quillory {

// A question answered Continue or Stop. `text` says what happened, `question` what each answer does; a prompt
// that cannot ask (a terminal) shows `text` with `unasked` instead and answers Stop.
struct ContinueStopQuestion {
    std::string text;
    std::string question;
    std::string continueCaption;
    std::string stopCaption;
    std::string unasked;
    bool escapeContinues = false;  // Esc answers Continue (the answer that changes nothing), not Stop
};

// Modal messages to the user. Callable from any thread; the call returns when the user has answered. A window
// marks each box by its kind: a warning for ShowMessage (what stopped or failed), a question for AskOkCancel,
// information for ShowInformation (a result).
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A message box with a single OK button: why a command stopped or failed.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message box with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
    // A message box with a single OK button: what a command came to. Where kinds are not shown, a message.
    virtual void ShowInformation(const std::string& text) { ShowMessage(text); }
    // A message box with the buttons Continue and Stop; true for Continue.
    virtual bool AskContinueStop(const ContinueStopQuestion& question) = 0;
};

}  // namespace quillory
