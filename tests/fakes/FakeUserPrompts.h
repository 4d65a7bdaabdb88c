#pragma once

#include "platform/UserPrompts.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quillory::testing {

// Records every message (the results among them also apart); AskOkCancel and AskContinueStop answer from a
// script (OK, Continue when it is empty).
class FakeUserPrompts : public UserPrompts {
public:
    void ShowMessage(const std::string& text) override
    {
        std::lock_guard lock(m_mutex);
        if (onMessage)
            onMessage();
        messages.push_back(text);
    }
    void ShowInformation(const std::string& text) override
    {
        {
            std::lock_guard lock(m_mutex);
            informations.push_back(text);
        }
        ShowMessage(text);
    }
    bool AskOkCancel(const std::string& text) override
    {
        std::lock_guard lock(m_mutex);
        questions.push_back(text);
        if (answers.empty())
            return true;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool AskContinueStop(const ContinueStopQuestion& question) override
    {
        {
            std::lock_guard lock(m_mutex);
            continueStopQuestions.push_back(question);
        }
        return AskOkCancel(question.text);
    }

    std::vector<std::string> messages;  // of every kind, in order
    std::vector<std::string> informations;  // those shown as results
    std::vector<ContinueStopQuestion> continueStopQuestions;  // each also among `questions`, by its text
    std::vector<std::string> questions;
    std::deque<bool> answers;
    std::function<void()> onMessage;  // runs before each message is recorded, on the thread that shows it

private:
    std::mutex m_mutex;
};

}  // namespace quillory::testing
