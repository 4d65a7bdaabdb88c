/*
 * Checks what closing the main window does while the progress dialog is in one of its states. Each
 * case sets the runner's two flags and the answer the prompts will give, builds a window state
 * from fakes, and calls OnCloseWindow once. The returned WindowClose, the number of questions
 * asked and the number of stops requested together tell the outcome. A question is expected only
 * for a run still in work; a finished result is dismissed without one.
 */
#include "window/CloseDuringRun.h"

#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

// A runner whose dialog is up or not, running or showing its result; it counts the stops asked of it.
class ShowingRunner : public ProgressRunner {
public:
    // Starts nothing: the tests set the flags below by hand instead of going through a run.
    void Run(const ProgressSetup&, std::function<void(ProgressWorkerSide&)>) override { }
    bool IsShowing() const override { return showing; }
    bool IsRunning() const override { return running; }
    void StopAndDismiss() override { ++stops; }

    bool showing = false;
    bool running = false;
    int stops = 0;
};

TEST(OnCloseWindow, AsksDuringARunAndStopsItOnStop)
{
    struct Case {
        const char* name;
        bool showing;
        bool running;
        bool answer;  // Continue
        WindowClose close;
        int questions;
        int stops;
    };
    for (const Case& c : {
             // The answer matters in the two middle rows alone, as the others ask nothing.
             // afterRun goes with one stop in both of its rows: the window closes once the dialog
             // is gone.
             Case {"no run", false, false, true, WindowClose::now, 0, 0},
             Case {"a run, Continue", true, true, true, WindowClose::no, 1, 0},
             Case {"a run, Stop", true, true, false, WindowClose::afterRun, 1, 1},
             Case {"a result waiting for OK", true, false, true, WindowClose::afterRun, 0, 1},
         }) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        MemoryControls controls;
        testing::FakeFileListView rows;
        testing::FakeUserPrompts prompts;
        testing::FakeShell shell;
        ShowingRunner runner;
        runner.showing = c.showing;
        runner.running = c.running;
        // Queued in every case, so an unexpected question would be answered and then show up in
        // the count of questions.
        prompts.answers.push_back(c.answer);
        MainWindowState state {
            AppPaths::ForProgramFolder(folder.str()), {}, {}, {}, controls, rows, prompts, shell, runner};

        EXPECT_EQ(OnCloseWindow(state), c.close);
        EXPECT_EQ(prompts.continueStopQuestions.size(), std::size_t(c.questions));
        EXPECT_EQ(runner.stops, c.stops);
        if (c.questions == 1) {
            const ContinueStopQuestion& question = prompts.continueStopQuestions[0];
            EXPECT_EQ(question.text, "Stop the run and close?");
            EXPECT_EQ(question.continueCaption, "Continue");
            EXPECT_EQ(question.stopCaption, "Stop");
            EXPECT_TRUE(question.escapeContinues);  // dismissing the question loses no run
        }
    }
}

}  // namespace
}  // namespace quillory
