#include "convert/StoppableStep.h"

#include "platform/AutoResetEvent.h"

#include <chrono>
#include <exception>
#include <thread>

namespace quillory {

namespace {

// How often the worker looks at the button while the step runs.
constexpr std::chrono::milliseconds kPoll {20};

}  // namespace

bool RunStoppable(ProgressWorkerSide& progress, ToolStop& stop, const std::function<void()>& step)
{
    AutoResetEvent ended;
    std::exception_ptr error;
    bool cancelled = progress.IsCancelRequested();  // a press before: the step's tools do not start
    if (cancelled)
        stop.Stop();
    {
        std::jthread stepping([&] {
            try {
                step();
            } catch (...) {
                error = std::current_exception();
            }
            ended.Signal();
        });
        while (!ended.WaitFor(kPoll)) {
            if (!cancelled && progress.IsCancelRequested()) {
                cancelled = true;
                stop.Stop();
            }
        }
    }
    if (error)
        std::rethrow_exception(error);
    return cancelled;
}

}  // namespace quillory
