#pragma once

#include <functional>

namespace quillory {

// Runs `call` on the interface thread: at once when called there, otherwise queued behind every call posted
// before it, and the caller waits until it has run.
void OnInterfaceThread(const std::function<void()>& call);

// OnInterfaceThread for a call with a result.
template <class Call> auto AnswerOnInterfaceThread(Call call)
{
    decltype(call()) answer {};
    OnInterfaceThread([&] { answer = call(); });
    return answer;
}

// Queues `call` to the interface thread behind every call posted before it and returns at once.
void PostToInterfaceThread(std::function<void()> call);

bool IsInterfaceThread();

}  // namespace quillory
