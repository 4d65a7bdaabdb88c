#include "platform/SerialPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace quillory {
namespace {

// Prompts that note how many calls are inside them at once, holding each call open for a while.
class OverlapPrompts : public UserPrompts {
public:
    void ShowMessage(const std::string&) override { Inside(); }
    bool AskOkCancel(const std::string& text) override
    {
        Inside();
        return text == "ok?";
    }

    std::atomic<int> inside {0};
    std::atomic<int> mostInside {0};
    std::atomic<int> calls {0};

private:
    void Inside()
    {
        const int now = ++inside;
        int most = mostInside.load();
        while (now > most && !mostInside.compare_exchange_weak(most, now)) { }
        for (int i = 0; i < 200; ++i)
            std::this_thread::yield();
        ++calls;
        --inside;
    }
};

TEST(SerialPrompts, ShowsOneMessageAtATimeFromManyThreads)
{
    OverlapPrompts shown;
    SerialPrompts prompts(shown);
    std::atomic<int> okAnswers {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                if (t % 2 == 0)
                    prompts.ShowMessage("message");
                else if (prompts.AskOkCancel(i % 2 == 0 ? "ok?" : "cancel?"))
                    ++okAnswers;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(shown.calls, 400);
    EXPECT_EQ(shown.mostInside, 1);
    EXPECT_EQ(okAnswers, 4 * 25);  // the answers come back to the caller that asked
}

}  // namespace
}  // namespace quillory
