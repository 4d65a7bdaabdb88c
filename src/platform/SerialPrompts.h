#pragma once

#include "platform/UserPrompts.h"

#include <mutex>

namespace quillory {

// Prompts for several threads of one run: one message at a time; a second thread's message waits until the
// first has been answered, so that messages never interleave or stack.
class SerialPrompts : public UserPrompts {
public:
    explicit SerialPrompts(UserPrompts& prompts)
        : m_prompts(prompts)
    {
    }

    void ShowMessage(const std::string& text) override
    {
        std::lock_guard lock(m_mutex);
        m_prompts.ShowMessage(text);
    }
    bool AskOkCancel(const std::string& text) override
    {
        std::lock_guard lock(m_mutex);
        return m_prompts.AskOkCancel(text);
    }

private:
    UserPrompts& m_prompts;
    std::mutex m_mutex;
};

}  // namespace quillory
