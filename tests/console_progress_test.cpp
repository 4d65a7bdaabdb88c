/*
 * Checks how a run's progress, warnings and result reach a terminal or a plain output stream. A
 * ConsoleWriter over a string stream takes the place of stderr, and ConsoleProgress runs a worker
 * that steps, polls for cancel, shows a result and ends the run, as the real work does. Its flag
 * chooses between one line per unit and one line rewritten in place. Messages share the same
 * writer, which is how an open count line gets ended before other text is written. One test raises
 * a real SIGINT to follow Ctrl-C through to the worker's poll.
 */
#include "cli/ConsoleProgress.h"

#include "cli/StderrPrompts.h"
#include "progress/OrderedJobs.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quillory::cli {
namespace {

// The label and "of" make up the count lines expected below, with two blanks on each side of the
// numbers. The total alone differs between tests.
ProgressSetup EnglishSetup(int total)
{
    return {total, "Processed pages:", "of", "Progress", "Processing is in progress...", "Cancel", "Processing failed.",
        {}};
}

// A worker as the runs have it: poll, unit, step; the final poll; the result.
bool RunUnits(ProgressWorkerSide& progress, int count)
{
    for (int i = 0; i < count; ++i) {
        if (progress.IsCancelRequested())
            return false;
        progress.Step();
    }
    // A cancel pressed during the last unit is found by this poll, so a run can count as cancelled
    // with all its units done. With a count of 0 it is the one poll made.
    return !progress.IsCancelRequested();
}

TEST(ConsoleProgress, WritesOneLinePerUnitWhenNotATerminal)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, false);
    bool succeeded = false;
    progress.Run(EnglishSetup(3), [&](ProgressWorkerSide& worker) {
        succeeded = RunUnits(worker, 3);
        worker.ShowResult("Conversion successfully ended.");
        worker.EndRun();
    });

    EXPECT_TRUE(succeeded);
    // The result text is not part of the output: the caller prints it, taking it from ResultText.
    EXPECT_EQ(out.str(), "Processed pages:  1  of  3\nProcessed pages:  2  of  3\nProcessed pages:  3  of  3\n");
}

TEST(ConsoleProgress, AJobThatThrowsEndsTheRunAsFailedAndSaysWhy)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, false);
    bool workGoesOn = false;
    progress.Run(EnglishSetup(2), [&](ProgressWorkerSide& worker) {
        OrderedJobs jobs;
        jobs.count = 2;
        jobs.parallel = 2;
        // The second job throws on purpose. The exception has to come out of RunOrderedJobs into
        // the worker, which is why workGoesOn stays false, and Run has to catch it and write its
        // text.
        jobs.work = [](std::size_t index) {
            if (index == 1)
                throw std::runtime_error("no memory for the page");
            return true;
        };
        jobs.finished = [&](std::size_t, bool) { worker.Step(); };
        RunOrderedJobs(jobs);
        workGoesOn = true;
    });

    EXPECT_FALSE(workGoesOn);
    // Searched for rather than compared whole, so count lines before the message do not matter.
    EXPECT_NE(out.str().find("quillory-cli: the run ended with an error: no memory for the page\n"), std::string::npos)
        << out.str();
}

// The command prints the result the work showed: its own text, not the dialog's count of warnings, and nothing
// from an earlier run when the work threw before it showed one.
TEST(ConsoleProgress, KeepsTheResultTheLastRunsWorkShowed)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, false);
    ProgressSetup setup = EnglishSetup(2);
    // Filled in so that a text with the number of warnings could be made; the result expected
    // below must come without it.
    setup.warningsText = "Warnings: %1 (listed below).";
    progress.Run(setup, [&](ProgressWorkerSide& worker) {
        worker.Step();
        worker.AddWarning("\"p1.tif\", page 1: no mask");
        worker.ShowResult("Conversion stopped.\nPics made: 1 of 2.");
        worker.EndRun();
    });
    EXPECT_EQ(progress.ResultText(), "Conversion stopped.\nPics made: 1 of 2.");

    // The same object runs again and the work throws before ShowResult, so the text of the first
    // run must be gone.
    progress.Run(setup, [&](ProgressWorkerSide&) { throw std::runtime_error("no memory for the page"); });
    EXPECT_EQ(progress.ResultText(), "");
}

TEST(ConsoleProgress, RewritesOneLineOnATerminalAndEndsIt)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, true);
    progress.Run(EnglishSetup(2), [&](ProgressWorkerSide& worker) {
        RunUnits(worker, 2);
        worker.ShowResult("Conversion successfully ended.");
        worker.EndRun();
    });

    // Each count starts with a carriage return and so overwrites the one before; the line break
    // comes once, when the run ends.
    EXPECT_EQ(out.str(), "\rProcessed pages:  1  of  2\rProcessed pages:  2  of  2\n");
}

// The dialog's list of warnings is the terminal's message lines; an activity before the first unit prints nothing.
TEST(ConsoleProgress, WarningsAreMessageLinesAndAnActivityBeforeTheFirstUnitIsSilent)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, true);
    progress.Run(EnglishSetup(2), [&](ProgressWorkerSide& worker) {
        worker.ShowActivity("Splitting the book into pages...");
        worker.AddWarning("p083.jpg, page 83: not fitted.");
        RunUnits(worker, 1);
        worker.AddWarning("p084.jpg, page 84: not fitted.");
        // The second call goes on from 1 to 2: the count belongs to the run, not to the loop in
        // RunUnits.
        RunUnits(worker, 1);
        worker.ShowResult("Conversion successfully ended.");
        worker.EndRun();
    });

    // The first warning finds no open count line and starts at once. The second has to end the
    // line of unit 1 first, hence the line break before it.
    EXPECT_EQ(out.str(),
        "quillory-cli: p083.jpg, page 83: not fitted.\n\rProcessed pages:  1  of  2\nquillory-cli: p084.jpg, page "
        "84: not fitted.\n\rProcessed pages:  2  of  2\n");
}

TEST(ConsoleProgress, DismissesAtOnceWhenTheWorkerWaitsForIt)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, true);
    bool openedAfterDismissal = false;
    progress.Run(EnglishSetup(1), [&](ProgressWorkerSide& worker) {
        RunUnits(worker, 1);
        worker.ShowResult("Conversion successfully ended.");
        // Nobody can press OK here, so a wait that was not answered by ConsoleProgress itself
        // would hang the test.
        worker.WaitForDismiss();
        openedAfterDismissal = true;
        worker.EndRun();
    });

    EXPECT_TRUE(openedAfterDismissal);
    EXPECT_EQ(out.str(), "\rProcessed pages:  1  of  1\n");
}

TEST(ConsoleProgress, ZeroUnitRunPrintsNothing)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, false);
    progress.Run(EnglishSetup(0), [&](ProgressWorkerSide& worker) {
        RunUnits(worker, 0);
        worker.ShowResult("Conversion successfully ended.");
        worker.WaitForDismiss();
        worker.EndRun();
    });
    // Neither a count of 0 nor a lone line break is written.
    EXPECT_EQ(out.str(), "");
}

TEST(ConsoleProgress, MessageDuringTheRunEndsTheOpenCountLineFirst)
{
    // The expected text holds the "quillory-cli: " prefix and the final line break, which the
    // prompts add to the message given to ShowMessage.
    const std::string message = "quillory-cli: Error on the file \"p3.tif\": \n\nbroken\n";
    const struct {
        bool updatingLine;
        std::string output;
    } cases[] = {
        {true,
            "\rProcessed pages:  1  of  3\rProcessed pages:  2  of  3\n" + message + "\rProcessed pages:  3  of  3\n"},
        {false, "Processed pages:  1  of  3\nProcessed pages:  2  of  3\n" + message + "Processed pages:  3  of  3\n"},
    };
    for (const auto& [updatingLine, output] : cases) {
        std::ostringstream out;
        ConsoleWriter console(out);
        ConsoleProgress progress(console, updatingLine);
        StderrPrompts prompts(console);
        progress.Run(EnglishSetup(3), [&](ProgressWorkerSide& worker) {
            RunUnits(worker, 2);
            prompts.ShowMessage("Error on the file \"p3.tif\": \n\nbroken");  // the encoder failed on unit 3
            // The failed unit is stepped as well, so the count goes on to 3 after the message.
            worker.Step();
            worker.ShowResult("Conversion failed.");
            worker.EndRun();
        });
        EXPECT_EQ(out.str(), output) << "updating line " << updatingLine;
    }
}

// A file name whose bytes are not UTF-8 reaches the terminal escaped, in a message and in the count's line.
TEST(ConsoleProgress, BytesThatAreNotUtf8AreWrittenEscaped)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    // Leaves its line open, so the message after it must begin with a line break. Line breaks
    // inside the message are kept; the invalid bytes alone are replaced.
    console.RewriteLine("p6\xff.tif");
    console.WriteLine("Error on the file \"p6\xff\xfe.tif\":\n\nbroken");
    console.WriteLastLine("\xfe");
    EXPECT_EQ(out.str(), "\rp6\\xFF.tif\nError on the file \"p6\\xFF\\xFE.tif\":\n\nbroken\n\\xFE\n");
}

TEST(ConsoleProgress, CtrlCActsAsCancelAndSaysHowToQuitAtOnce)
{
    struct sigaction before { };
    // With a null action, sigaction just reads the present one, to be compared after the run.
    sigaction(SIGINT, nullptr, &before);
    std::ostringstream out;
    ConsoleWriter console(out);
    ConsoleProgress progress(console, true);
    bool cancelFound = false;
    progress.Run(EnglishSetup(3), [&](ProgressWorkerSide& worker) {
        // An ASSERT inside the lambda leaves the lambda, not the test.
        ASSERT_FALSE(worker.IsCancelRequested());
        worker.Step();
        // Run must have its own handler in place by now: under the default action SIGINT would end
        // the test program.
        raise(SIGINT);  // during unit 2
        // The watch thread presses the button; a poll never waits, so the worker asks until a bounded deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The deadline keeps a press that does not arrive from hanging the test; cancelFound then
        // stays false and the check after the run fails.
        while (!cancelFound && std::chrono::steady_clock::now() < deadline) {
            cancelFound = worker.IsCancelRequested();
            std::this_thread::yield();
        }
        worker.ShowResult("Conversion stopped.");
        worker.EndRun();
    });

    EXPECT_TRUE(cancelFound);
    // The notice ends the open count line of unit 1 before it is written.
    EXPECT_EQ(out.str(), "\rProcessed pages:  1  of  3\n" + std::string(kInterruptNotice) + "\n");
    struct sigaction after { };
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);  // Ctrl-C has its former action again
}

// A terminal cannot ask Continue or Stop: the message with its advice, answered Stop; OK is answered at once.
TEST(StderrPrompts, AnswersStopAfterTheMessageAndItsAdviceAndOkAtOnce)
{
    std::ostringstream out;
    ConsoleWriter console(out);
    StderrPrompts prompts(console);
    EXPECT_FALSE(prompts.AskContinueStop({"Not aligned.", "Continue or stop?", "Continue", "Stop", "Fix it."}));
    EXPECT_TRUE(prompts.AskOkCancel("Remove?"));
    // The question "Continue or stop?" and the two captions are left out, as nobody can answer;
    // just the text and the advice are written, on one line.
    EXPECT_EQ(out.str(), "quillory-cli: Not aligned. Fix it.\nquillory-cli: Remove?\n");
}

}  // namespace
}  // namespace quillory::cli
