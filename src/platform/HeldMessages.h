#pragma once

#include "platform/UserPrompts.h"

#include <string>
#include <vector>

namespace quillory {

// The prompts of one job that runs on a thread of its own while the messages are shown by the thread that runs
// the jobs, once the job has ended: they are kept in order. Such a job asks nothing: a question is kept as a
// message and answered Cancel (Stop).
class HeldMessages : public UserPrompts {
public:
    void ShowMessage(const std::string& text) override { m_messages.push_back(text); }
    bool AskOkCancel(const std::string& text) override
    {
        m_messages.push_back(text);
        return false;
    }
    bool AskContinueStop(const ContinueStopQuestion& question) override
    {
        m_messages.push_back(question.text);
        return false;
    }

    // Shows the kept messages with `prompts`, in the order they came, and forgets them.
    void ShowWith(UserPrompts& prompts)
    {
        for (const std::string& message : m_messages)
            prompts.ShowMessage(message);
        m_messages.clear();
    }

private:
    std::vector<std::string> m_messages;
};

}  // namespace quillory
