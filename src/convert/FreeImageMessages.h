#pragma once

#include "platform/UserPrompts.h"

namespace quillory {

// FreeImage's output-message handler: shows "\n*** <format name> Format\n<message> ***\n" through the
// prompts of the registration in force; a message that comes while none is in force is dropped.
void OnFreeImageMessage(int fif, const char* message);

// Registers OnFreeImageMessage with FreeImage (FreeImage_SetOutputMessage) and sends its messages to
// `prompts` while the object lives; afterwards to the prompts of the registration before it. The handler
// stays registered with FreeImage.
class FreeImageMessageScope {
public:
    explicit FreeImageMessageScope(UserPrompts& prompts);
    ~FreeImageMessageScope();
    FreeImageMessageScope(const FreeImageMessageScope&) = delete;
    FreeImageMessageScope& operator=(const FreeImageMessageScope&) = delete;

private:
    UserPrompts* m_previous;
};

}  // namespace quillory
