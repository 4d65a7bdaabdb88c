#include "platform/AutoResetEvent.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using quillory::AutoResetEvent;

TEST(AutoResetEvent, StartsUnsignalledAndTimesOut)
{
    AutoResetEvent event;
    EXPECT_FALSE(event.WaitFor(1ms));
}

TEST(AutoResetEvent, OneSignalReleasesOneWait)
{
    AutoResetEvent event;
    event.Signal();
    event.Signal();  // a second signal before any wait does not count twice
    EXPECT_TRUE(event.WaitFor(0ms));
    EXPECT_FALSE(event.WaitFor(1ms));
}

TEST(AutoResetEvent, ResetDropsAPendingSignal)
{
    AutoResetEvent event;
    event.Signal();
    event.Reset();
    EXPECT_FALSE(event.WaitFor(1ms));
}

TEST(AutoResetEvent, WaitReturnsWhenAnotherThreadSignals)
{
    AutoResetEvent event;
    std::thread signaller([&] {
        std::this_thread::sleep_for(5ms);
        event.Signal();
    });
    event.Wait();
    signaller.join();
    EXPECT_FALSE(event.WaitFor(0ms));
}
