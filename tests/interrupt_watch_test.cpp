#include "cli/InterruptWatch.h"

#include "platform/AutoResetEvent.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace quillory::cli {
namespace {

// Raises SIGINT while a watch lives; the thread that the watch called back on.
std::thread::id InterruptOnce()
{
    AutoResetEvent called;
    std::thread::id callbackThread;
    InterruptWatch watch([&] {
        callbackThread = std::this_thread::get_id();
        called.Signal();
    });
    raise(SIGINT);
    called.Wait();
    return callbackThread;
}

TEST(InterruptWatch, FirstInterruptCallsBackOnTheWatchThreadOfEachWatch)
{
    struct sigaction before { };
    sigaction(SIGINT, nullptr, &before);

    // Each watch counts its own interrupts: the second watch's first one is a first one again.
    for (int watch = 1; watch <= 2; ++watch)
        EXPECT_NE(InterruptOnce(), std::this_thread::get_id()) << "watch " << watch;

    struct sigaction after { };
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);  // Ctrl-C has its former action again
}

TEST(InterruptWatchDeathTest, SecondInterruptEndsTheProgramAsSigintDoesEvenWhileTheFirstIsHandled)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AutoResetEvent handling;
            AutoResetEvent release;
            bool first = true;
            InterruptWatch watch([&] {
                if (!std::exchange(first, false))
                    return;
                handling.Signal();
                release.Wait();  // the first interrupt's handling is stuck, as in a run waiting for a hung tool
            });
            raise(SIGINT);
            handling.Wait();
            raise(SIGINT);
            release.Signal();
        },
        ::testing::KilledBySignal(SIGINT), "");
}

TEST(InterruptWatchDeathTest, SecondInterruptCallsTheQuitActionWhileTheFirstIsHandledAndAThirdEndsAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool quitStuck : {false, true}) {
        EXPECT_EXIT(
            {
                AutoResetEvent handling;
                AutoResetEvent quitting;
                AutoResetEvent never;
                InterruptWatch watch(
                    [&] {
                        handling.Signal();
                        never.Wait();  // the first interrupt's handling is stuck
                    },
                    [&](int) {
                        if (!quitStuck)
                            _exit(42);
                        quitting.Signal();
                        never.Wait();  // and so is the quit action: only a third Ctrl-C ends the program
                    });
                raise(SIGINT);
                handling.Wait();
                raise(SIGINT);
                quitting.Wait();
                raise(SIGINT);
                never.Wait();
            },
            [quitStuck](int status) {
                return quitStuck ? WIFSIGNALED(status) && WTERMSIG(status) == SIGINT
                                 : WIFEXITED(status) && WEXITSTATUS(status) == 42;
            },
            "");
    }
}

TEST(InterruptWatchDeathTest, TermAndHangupCallTheQuitActionWithTheirStatusAndWithoutOneKeepTheirAction)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        // Before any Ctrl-C, while the run goes on: the quit action gets 128 + the signal's number.
        EXPECT_EXIT(
            {
                AutoResetEvent never;
                InterruptWatch watch([] {}, [](int status) { _exit(status - 100); });
                raise(signalNumber);
                never.Wait();
            },
            ::testing::ExitedWithCode(28 + signalNumber), "");
        EXPECT_EXIT(
            {
                AutoResetEvent never;
                InterruptWatch watch([] {});
                raise(signalNumber);
                never.Wait();
            },
            ::testing::KilledBySignal(signalNumber), "");
    }
}

}  // namespace
}  // namespace quillory::cli
