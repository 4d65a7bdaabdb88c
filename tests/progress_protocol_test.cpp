#include "progress/ProgressProtocol.h"

#include "fakes/FakeProgressView.h"
#include "support/WorkerThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

namespace quillory {
namespace {

using testing::FakeProgressView;
using testing::WorkerThread;

ProgressSetup EnglishSetup(int total)
{
    return {total, "Processed pages:", "of", "Progress", "Processing is in progress...", "Cancel", "Processing failed.",
        {}};
}

class ProgressProtocolTest : public ::testing::Test {
protected:
    // The owner's part: texts and total, then the dialog's initialisation.
    void Show(int total)
    {
        protocol.Prepare(EnglishSetup(total));
        protocol.OnInitDialog();
    }
    // The worker's units: a poll before each, a step after each; false when a poll found a cancel.
    bool RunUnits(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (protocol.IsCancelRequested())
                return false;
            protocol.Step();
        }
        return true;
    }

    FakeProgressView view;
    ProgressProtocol protocol {view};
};

TEST_F(ProgressProtocolTest, InitialisationSetsRangeAndTextsAndReleasesTheWorker)
{
    std::atomic<int> rangeSeenByWorker = -2;
    WorkerThread worker([&](WorkerThread&) {
        protocol.WaitForInitialisation();
        rangeSeenByWorker = view.range;
    });
    Show(3);
    worker.Join();

    EXPECT_EQ(rangeSeenByWorker, 3);
    EXPECT_EQ(view.calls,
        (std::vector<std::string> {"range 3", "pages Processed pages:  0  of  3", "status Processing is in progress...",
            "caption Progress", "button Cancel"}));
}

TEST_F(ProgressProtocolTest, StepsCountInTheBarAndTheCountLine)
{
    WorkerThread worker([&](WorkerThread&) {
        protocol.WaitForInitialisation();
        RunUnits(3);
    });
    Show(10);
    worker.Join();

    EXPECT_EQ(view.bar, 3);
    EXPECT_EQ(view.pages, "Processed pages:  3  of  10");
    EXPECT_EQ(protocol.position(), 3);
}

TEST_F(ProgressProtocolTest, PressWhileRunningRequestsCancelAndLetsTheUnitFinish)
{
    bool cancelFound = false;
    WorkerThread worker([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        RunUnits(1);
        ASSERT_FALSE(protocol.IsCancelRequested());
        self.Checkpoint();  // unit 2 is being worked on
        protocol.Step();
        cancelFound = protocol.IsCancelRequested();
    });
    Show(3);
    worker.AwaitCheckpoint();
    protocol.OnButton();
    EXPECT_EQ(protocol.position(), 3);
    EXPECT_EQ(view.closes, 0);
    worker.Resume();
    worker.Join();

    EXPECT_TRUE(cancelFound);
    EXPECT_EQ(protocol.position(), 4);
    EXPECT_EQ(view.bar, 2);  // the units done, as the count says
    EXPECT_EQ(view.pages, "Processed pages:  2  of  3");
    EXPECT_EQ(view.button, "Cancel");
}

TEST_F(ProgressProtocolTest, FurtherPressesAreIgnoredUntilTheRunEnds)
{
    int cancelsFound = 0;
    WorkerThread worker([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        self.Checkpoint();  // unit 1 is being worked on
        protocol.Step();
        self.Checkpoint();  // the unit is stepped, past the total
        cancelsFound += protocol.IsCancelRequested();
        cancelsFound += protocol.IsCancelRequested();
        protocol.ShowResult("Conversion stopped.");
        protocol.EndRun();
    });
    Show(2);
    worker.AwaitCheckpoint();
    protocol.OnButton();
    protocol.OnButton();  // two quick presses
    worker.Resume();
    worker.AwaitCheckpoint();
    protocol.OnButton();
    EXPECT_EQ(protocol.position(), 3);
    worker.Resume();
    worker.Join();

    EXPECT_EQ(cancelsFound, 1);
    EXPECT_EQ(view.closes, 0);
    EXPECT_EQ(view.button, "OK");
    EXPECT_EQ(view.status, "Conversion stopped.");

    protocol.OnButton();  // EndRun cleared the flag: the press closes the ended dialog
    EXPECT_EQ(view.closes, 1);
}

TEST_F(ProgressProtocolTest, PressDuringTheLastUnitMakesTheRunStop)
{
    bool cancelFound = false;
    WorkerThread worker([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        RunUnits(2);
        ASSERT_FALSE(protocol.IsCancelRequested());
        self.Checkpoint();  // the last unit is being worked on
        protocol.Step();
        cancelFound = protocol.IsCancelRequested();  // the poll after the loop
    });
    Show(3);
    worker.AwaitCheckpoint();
    protocol.OnButton();
    worker.Resume();
    worker.Join();

    EXPECT_TRUE(cancelFound);
    EXPECT_EQ(view.pages, "Processed pages:  3  of  3");
    EXPECT_EQ(view.closes, 0);
}

TEST_F(ProgressProtocolTest, PressAfterTheLastStepDismissesAndClosesAtOnce)
{
    bool cancelFound = true;
    WorkerThread worker([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        RunUnits(2);
        self.Checkpoint();  // every unit is done, the result is not yet shown
        cancelFound = protocol.IsCancelRequested();
        protocol.ShowResult("Conversion successfully ended.");
        protocol.WaitForDismiss();  // returns at once: the press came first
        protocol.EndRun();
    });
    Show(2);
    worker.AwaitCheckpoint();
    protocol.OnButton();
    EXPECT_EQ(view.closes, 1);
    worker.Resume();
    worker.Join();

    EXPECT_FALSE(cancelFound);
    EXPECT_EQ(protocol.position(), ProgressProtocol::kEnded);
}

TEST_F(ProgressProtocolTest, WorkerWaitingForDismissGoesOnOnlyAfterThePress)
{
    std::atomic<bool> dismissed = false;
    WorkerThread worker([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        RunUnits(2);
        ASSERT_FALSE(protocol.IsCancelRequested());
        protocol.ShowResult("Conversion successfully ended.");
        self.Checkpoint();
        protocol.WaitForDismiss();
        dismissed = true;
        protocol.EndRun();
    });
    Show(2);
    worker.AwaitCheckpoint();
    EXPECT_EQ(view.button, "OK");
    worker.Resume();
    EXPECT_FALSE(dismissed);
    protocol.OnButton();
    worker.Join();

    EXPECT_TRUE(dismissed);
    EXPECT_EQ(view.closes, 1);
}

TEST_F(ProgressProtocolTest, PressAfterEndRunClosesPlainly)
{
    WorkerThread worker([&](WorkerThread&) {
        protocol.WaitForInitialisation();
        RunUnits(1);  // a failed run: one of three units
        protocol.IsCancelRequested();
        protocol.ShowResult("Conversion failed.");
        protocol.EndRun();
    });
    Show(3);
    worker.Join();
    protocol.OnButton();

    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(protocol.position(), ProgressProtocol::kEnded);
}

// Between ShowResult and EndRun the button already reads "OK": a press then closes the dialog, whether the run
// failed (no cancel was asked for) or stopped (the cancel's press has set the flag).
TEST_F(ProgressProtocolTest, PressOnOkBeforeEndRunClosesAFailedOrStoppedRun)
{
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "stopped" : "failed");
        FakeProgressView shownView;
        ProgressProtocol shown {shownView};
        WorkerThread worker([&](WorkerThread& self) {
            shown.WaitForInitialisation();
            shown.Step();  // one of three units
            if (cancelled)
                self.Checkpoint();  // the press of Cancel
            shown.IsCancelRequested();
            shown.ShowResult(cancelled ? "Conversion stopped." : "Conversion failed.");
            self.Checkpoint();  // the result is shown, EndRun is still to come
            shown.EndRun();
        });
        shown.Prepare(EnglishSetup(3));
        shown.OnInitDialog();
        if (cancelled) {
            worker.AwaitCheckpoint();
            shown.OnButton();
            worker.Resume();
        }
        worker.AwaitCheckpoint();
        // The status comes first: whoever sees "OK" (the dialog may be drawn between the two) reads the result.
        ASSERT_GE(shownView.calls.size(), 2u);
        EXPECT_EQ(shownView.calls.back(), "button OK");
        EXPECT_EQ(shownView.calls.end()[-2], cancelled ? "status Conversion stopped." : "status Conversion failed.");
        shown.OnButton();
        EXPECT_EQ(shownView.closes, 1);
        worker.Resume();
        worker.Join();
        EXPECT_EQ(shown.position(), ProgressProtocol::kEnded);
    }
}

TEST_F(ProgressProtocolTest, FillBarFillsTheBarOnly)
{
    WorkerThread worker([&](WorkerThread&) {
        protocol.WaitForInitialisation();
        RunUnits(1);
        protocol.FillBar();
    });
    Show(4);
    worker.Join();

    EXPECT_EQ(view.bar, 4);
    EXPECT_EQ(protocol.position(), 1);
    EXPECT_EQ(view.pages, "Processed pages:  1  of  4");
}

TEST_F(ProgressProtocolTest, ZeroUnitRunDismissesOnAPressAfterTheResult)
{
    bool cancelFound = true;
    WorkerThread worker([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        cancelFound = protocol.IsCancelRequested();
        protocol.ShowResult("Conversion successfully ended.");
        self.Checkpoint();
        protocol.WaitForDismiss();
        protocol.EndRun();
    });
    Show(0);
    worker.AwaitCheckpoint();
    worker.Resume();
    protocol.OnButton();  // position 0 equals the total: the dismiss event
    worker.Join();

    EXPECT_EQ(view.range, 0);
    EXPECT_FALSE(cancelFound);
    EXPECT_EQ(view.closes, 1);
}

TEST_F(ProgressProtocolTest, ZeroUnitRunClosesPlainlyAfterEndRun)
{
    WorkerThread worker([&](WorkerThread&) {
        protocol.WaitForInitialisation();
        protocol.IsCancelRequested();
        protocol.ShowResult("Conversion successfully ended.");
        protocol.EndRun();
    });
    Show(0);
    worker.Join();
    protocol.OnButton();

    EXPECT_EQ(view.closes, 1);
}

// A protocol whose press can be held between moving the position and signalling the cancel, as a thread
// switch of the interface thread at that moment would hold it.
class HeldPressProtocol : public ProgressProtocol {
public:
    using ProgressProtocol::ProgressProtocol;

    std::function<void()> whileHeld;  // runs on the pressing thread in the gap
    AutoResetEvent pollSettled;  // a worker's poll has ended or waits for the press's signal

protected:
    void BetweenCancelPositionAndSignal() override { whileHeld(); }
    void BeforeAwaitingCancelSignal() override { pollSettled.Signal(); }
};

TEST(ProgressProtocolHeldPress, PressWhoseSignalComesAfterTheLastStepAndPollStopsTheRun)
{
    FakeProgressView view;
    HeldPressProtocol protocol(view);
    protocol.Prepare(EnglishSetup(2));
    bool finalPoll = false;
    bool pollAfterTheCancel = true;
    WorkerThread worker([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        ASSERT_FALSE(protocol.IsCancelRequested());
        protocol.Step();
        ASSERT_FALSE(protocol.IsCancelRequested());
        self.Checkpoint();  // the last unit is being worked on
        protocol.Step();
        finalPoll = protocol.IsCancelRequested();
        protocol.pollSettled.Signal();
        pollAfterTheCancel = protocol.IsCancelRequested();  // as a run that polls again after leaving its loop
        protocol.ShowResult(finalPoll ? "Conversion stopped." : "Conversion successfully ended.");
        protocol.EndRun();
    });
    // Held in the gap, the press lets the worker step its last unit and make its final poll.
    protocol.whileHeld = [&] {
        worker.Resume();
        protocol.pollSettled.Wait();
    };
    protocol.OnInitDialog();
    worker.AwaitCheckpoint();
    protocol.OnButton();
    worker.Join();

    EXPECT_TRUE(finalPoll);
    EXPECT_FALSE(pollAfterTheCancel);
    EXPECT_EQ(view.status, "Conversion stopped.");
    EXPECT_EQ(view.pages, "Processed pages:  2  of  2");
    protocol.OnButton();  // EndRun cleared the flag: the press closes the ended dialog
    EXPECT_EQ(view.closes, 1);
}

TEST_F(ProgressProtocolTest, SecondShowingStartsWithFreshEventsAndCounts)
{
    WorkerThread first([&](WorkerThread& self) {
        protocol.WaitForInitialisation();
        RunUnits(1);
        self.Checkpoint();
        protocol.EndRun();  // ends without polling: the cancel stays signalled in this showing
    });
    Show(3);
    first.AwaitCheckpoint();
    protocol.OnButton();
    first.Resume();
    first.Join();

    bool cancelFound = true;
    WorkerThread second([&](WorkerThread&) {
        protocol.WaitForInitialisation();
        cancelFound = protocol.IsCancelRequested();
        protocol.Step();
    });
    Show(2);
    second.Join();

    EXPECT_FALSE(cancelFound);
    EXPECT_EQ(protocol.position(), 1);
    EXPECT_EQ(view.range, 2);
    EXPECT_EQ(view.pages, "Processed pages:  1  of  2");
}

}  // namespace
}  // namespace quillory

namespace quillory {
namespace {

using testing::FakeProgressView;

class ProgressWarningsTest : public ::testing::Test {
protected:
    void Show(int total, const std::string& warningsText = "Warnings: %1 (listed below).")
    {
        ProgressSetup setup {
            total, "Processed pages:", "of", "Progress", "Processing is in progress...", "Cancel", "Failed.", {}};
        setup.warningsText = warningsText;
        protocol.Prepare(setup);
        protocol.OnInitDialog();
    }

    FakeProgressView view;
    ProgressProtocol protocol {view};
};

// The warnings go to the list as they come and the result counts them; a showing starts with none.
TEST_F(ProgressWarningsTest, TheResultCountsTheWarningsOfItsShowingOnly)
{
    struct Case {
        int warnings;
        const char* status;
    };
    for (const Case& c : {Case {0, "Done."}, Case {1, "Done.\nWarnings: 1 (listed below)."},
             Case {180, "Done.\nWarnings: 180 (listed below)."}}) {
        SCOPED_TRACE(c.warnings);
        view.warnings.clear();
        Show(1);
        for (int i = 0; i < c.warnings; ++i)
            protocol.AddWarning("line " + std::to_string(i));
        protocol.Step();
        protocol.ShowResult("Done.");
        EXPECT_EQ(view.status, c.status);
        EXPECT_EQ(view.warnings.size(), std::size_t(c.warnings));
        EXPECT_EQ(protocol.warningCount(), c.warnings);
        protocol.EndRun();
    }
}

// A long step without units says what it does in the count line; a step, or the result, brings the count back.
TEST_F(ProgressWarningsTest, AnActivityStandsInTheCountLineUntilTheNextStepOrTheResult)
{
    Show(2);
    EXPECT_EQ(view.pages, "Processed pages:  0  of  2");
    protocol.ShowActivity("Splitting the book into pages...");
    EXPECT_EQ(view.pages, "Splitting the book into pages...");
    protocol.Step();
    EXPECT_EQ(view.pages, "Processed pages:  1  of  2");
    protocol.ShowActivity("Aligning the scans to their pages...");
    protocol.ShowResult("Stopped.");
    EXPECT_EQ(view.pages, "Processed pages:  1  of  2");

    // Without an activity the result leaves the count line alone (a terminal writes each count once).
    Show(1);
    protocol.Step();
    const std::size_t calls = view.calls.size();
    protocol.ShowResult("Done.");
    EXPECT_EQ(std::count_if(view.calls.begin() + std::ptrdiff_t(calls), view.calls.end(),
                  [](const std::string& call) { return call.starts_with("pages "); }),
        0);
}

// Stop and close: during the run a cancel, and the dialog closes as soon as the result is shown, without OK;
// after the result at once.
TEST_F(ProgressWarningsTest, StopAndDismissCancelsTheRunAndClosesTheDialogAtItsResult)
{
    Show(3);
    protocol.Step();
    protocol.StopAndDismiss();
    EXPECT_TRUE(protocol.IsRunning());
    EXPECT_EQ(view.closes, 0);
    EXPECT_TRUE(protocol.IsCancelRequested());
    protocol.ShowResult("Stopped.");
    EXPECT_EQ(view.closes, 1);
    EXPECT_FALSE(protocol.IsRunning());
    EXPECT_TRUE(protocol.WaitForDismiss(std::chrono::milliseconds(0)));  // a worker waiting for OK goes on
    protocol.EndRun();

    Show(1);
    protocol.Step();
    protocol.ShowResult("Done.");
    EXPECT_EQ(view.closes, 1);
    protocol.StopAndDismiss();
    EXPECT_EQ(view.closes, 2);
    protocol.EndRun();

    // A new showing does not close by itself.
    Show(1);
    protocol.Step();
    protocol.ShowResult("Done.");
    EXPECT_EQ(view.closes, 2);
}

// A run set up to close with its result closes when it shows it, a success, a failure or a stop, as if OK were
// pressed; a run that an error ended (FailRun) waits for OK, so that its reason is read.
TEST_F(ProgressWarningsTest, ARunThatClosesWithItsResultClosesAtItsResultButNotAtAnError)
{
    ProgressSetup setup {
        1, "Processed pages:", "of", "Progress", "Processing is in progress...", "Cancel", "Failed.", {}};
    setup.closeWithResult = true;
    const struct {
        bool pressed;  // Cancel during the unit
        bool error;  // FailRun instead of the result
        int closes;
    } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pressed) + std::to_string(c.error));
        view.closes = 0;
        protocol.Prepare(setup);
        protocol.OnInitDialog();
        if (c.pressed)
            protocol.OnButton();
        EXPECT_EQ(protocol.IsCancelRequested(), c.pressed);
        protocol.Step();
        if (c.error)
            protocol.FailRun("disk full");
        else
            protocol.ShowResult("Done.");
        EXPECT_EQ(view.closes, c.closes);
        EXPECT_EQ(protocol.WaitForDismiss(std::chrono::milliseconds(0)), c.closes == 1);
        protocol.EndRun();
    }
}

}  // namespace
}  // namespace quillory
