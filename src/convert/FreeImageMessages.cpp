#include "convert/FreeImageMessages.h"

#include <FreeImage.h>

#include <mutex>
#include <string>

namespace quillory {

namespace {

// The prompts that FreeImage's messages go to. The lock is held while a message is shown, so a scope
// cannot end, and its prompts go away, under a message.
std::mutex g_promptsMutex;
UserPrompts* g_prompts = nullptr;

void ForwardFreeImageMessage(FREE_IMAGE_FORMAT fif, const char* message)
{
    OnFreeImageMessage(fif, message);
}

}  // namespace

void OnFreeImageMessage(int fif, const char* message)
{
    const char* formatName = FreeImage_GetFormatFromFIF(static_cast<FREE_IMAGE_FORMAT>(fif));
    const std::string text = std::string("\n*** ") + (formatName != nullptr ? formatName : "Unknown") + " Format\n"
        + (message != nullptr ? message : "") + " ***\n";
    std::lock_guard lock(g_promptsMutex);
    if (g_prompts != nullptr)
        g_prompts->ShowMessage(text);
}

FreeImageMessageScope::FreeImageMessageScope(UserPrompts& prompts)
{
    FreeImage_SetOutputMessage(ForwardFreeImageMessage);
    std::lock_guard lock(g_promptsMutex);
    m_previous = g_prompts;
    g_prompts = &prompts;
}

FreeImageMessageScope::~FreeImageMessageScope()
{
    std::lock_guard lock(g_promptsMutex);
    g_prompts = m_previous;
}

}  // namespace quillory
