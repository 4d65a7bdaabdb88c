/*
 * Checks that an AutoResetEvent holds at most one pending signal, which a successful TryTake or
 * Wait uses up and Reset drops.
 */
#include "platform/AutoResetEvent.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using quillory::AutoResetEvent;

TEST(AutoResetEvent, StartsUnsignalled)
{
    AutoResetEvent event;
    EXPECT_FALSE(event.TryTake());
}

TEST(AutoResetEvent, OneSignalReleasesOneWait)
{
    AutoResetEvent event;
    event.Signal();
    event.Signal();  // a second signal before any wait does not count twice
    EXPECT_TRUE(event.TryTake());
    EXPECT_FALSE(event.TryTake());
}

TEST(AutoResetEvent, ResetDropsAPendingSignal)
{
    AutoResetEvent event;
    event.Signal();
    event.Reset();
    EXPECT_FALSE(event.TryTake());
}

TEST(AutoResetEvent, WaitReturnsWhenAnotherThreadSignals)
{
    AutoResetEvent event;
    std::thread signaller([&] {
        // The pause makes it likely that Wait is already blocking, but the test passes in either
        // order because a signal stays pending.
        std::this_thread::sleep_for(5ms);
        event.Signal();
    });
    event.Wait();
    signaller.join();
    EXPECT_FALSE(event.TryTake());
}
