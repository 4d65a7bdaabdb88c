#pragma once

#include <string>

namespace quillory {

// Modal messages to the user. Callable from any thread; the call returns when the user has answered.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A message box with a single OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message box with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
};

}  // namespace quillory
