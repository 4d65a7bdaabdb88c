/*
 * Runs the progress dialog with real worker functions and checks what the user sees, what the
 * worker learns and how the two wait for each other. Run keeps the test inside the dialog while
 * the worker runs on another thread, so a test first lines up an InterfaceScript, whose steps each
 * have a condition and an action, and then calls Run. The worker counts with Step, shows its text
 * with ShowResult and finishes with EndRun. Run can return while the worker is still busy, which
 * is why WaitForWorker comes before reading what its last lines set.
 */
#include "ui/CProgressDialog.h"

#include "platform/AutoResetEvent.h"
#include "progress/OrderedJobs.h"
#include "support/InterfaceScript.h"
#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillory {
namespace {

using testing::InterfaceScript;
using D = CProgressDialog;

// Only the number of units varies. The first two texts build the count line, as in "Processed
// pages:  0  of  3" with two spaces on each side of a number, and "Processing failed." heads the
// text of an exception.
ProgressSetup RunSetup(int total)
{
    return {total, "Processed pages:", "of", "Progress", "Processing is in progress...", "Cancel", "Processing failed.",
        {}};
}

class ProgressDialogTest : public ::testing::Test {
protected:
    std::string Text(int id) const { return m_dialog.Controls().GetText(id); }
    QPushButton* Button() const
    {
        return qobject_cast<QPushButton*>(m_dialog.Controls().Widget(D::IDC_BUTTON_PROGRESS));
    }
    QProgressBar* Bar() const { return qobject_cast<QProgressBar*>(m_dialog.Controls().Widget(D::IDC_PROGRESS_BAR)); }
    // The scripts use "OK" as the sign that a result is showing: the button changes from "Cancel"
    // when the worker calls ShowResult or throws.
    bool ButtonReads(const char* text) const { return Text(D::IDC_BUTTON_PROGRESS) == text; }

    // Declared before the dialog because members are made in this order, and Qt needs its
    // application object before any widget.
    QApplication& m_application = testing::OffscreenApplication();
    // Mutable so that the const helpers above can reach the controls of a dialog that is not
    // const.
    mutable CProgressDialog m_dialog;
};

TEST_F(ProgressDialogTest, ARunShowsItsTextsAndCountAndItsButtonClosesItAfterTheResult)
{
    // Holds the worker until the first script step has read the starting state; otherwise a Step
    // could move the bar from 0 before the check.
    AutoResetEvent go;
    std::atomic<bool> dismissed = false;
    std::string initialPages;
    InterfaceScript script;
    script.When([&] { return m_dialog.isVisible(); },
        [&] {
            EXPECT_EQ(m_dialog.windowTitle().toStdString(), "Progress");
            EXPECT_EQ(Text(D::IDC_STATIC_STATUS), "Processing is in progress...");
            initialPages = Text(D::IDC_STATIC_PAGES);
            EXPECT_TRUE(ButtonReads("Cancel"));
            EXPECT_EQ(Bar()->maximum(), 3);
            EXPECT_EQ(Bar()->value(), 0);
            go.Signal();
        });
    script.When([&] { return ButtonReads("OK"); },
        [&] {
            EXPECT_EQ(Text(D::IDC_STATIC_PAGES), "Processed pages:  3  of  3");
            EXPECT_EQ(Text(D::IDC_STATIC_STATUS), "Conversion successfully ended.");
            EXPECT_EQ(Bar()->value(), 3);
            QTest::keyClick(Button(), Qt::Key_Space);  // the focused button takes Space
        });
    m_dialog.Run(RunSetup(3), [&](ProgressWorkerSide& progress) {
        go.Wait();
        for (int unit = 0; unit < 3; ++unit) {
            EXPECT_FALSE(progress.IsCancelRequested());
            progress.Step();
        }
        EXPECT_FALSE(progress.IsCancelRequested());
        progress.ShowResult("Conversion successfully ended.");
        // Blocks the worker until the button is pressed, so dismissed becomes true only if the
        // press reached it.
        progress.WaitForDismiss();
        dismissed = true;
        progress.EndRun();
    });
    // A step whose condition never held would leave its expectations unchecked, so tests ask
    // whether the whole script ran.
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(initialPages, "Processed pages:  0  of  3");
    // The worker sets dismissed after it is woken, which can be later than the return of Run.
    m_dialog.WaitForWorker();
    EXPECT_TRUE(dismissed);
}

TEST_F(ProgressDialogTest, AJobThatThrowsEndsTheRunAsFailedWithItsTextAndTheButtonCloses)
{
    std::string status;
    InterfaceScript script;
    script.When([&] { return ButtonReads("OK"); },
        [&] {
            status = Text(D::IDC_STATIC_STATUS);
            Button()->click();
        });
    std::atomic<bool> workGoesOn = false;
    m_dialog.Run(RunSetup(2), [&](ProgressWorkerSide& progress) {
        OrderedJobs jobs;
        jobs.count = 2;
        jobs.parallel = 2;
        // The exception of job 0 leaves RunOrderedJobs on the worker's thread, so workGoesOn stays
        // false. The worker function never calls ShowResult or EndRun here: the dialog catches the
        // exception, shows its text below the failure text and ends the run.
        jobs.work = [](std::size_t index) {
            if (index == 0)
                throw std::runtime_error("no memory for the page");
            return true;
        };
        jobs.finished = [&](std::size_t, bool) { progress.Step(); };
        RunOrderedJobs(jobs);
        workGoesOn = true;
    });
    EXPECT_TRUE(script.Done());
    m_dialog.WaitForWorker();
    EXPECT_FALSE(workGoesOn);
    EXPECT_EQ(status, "Processing failed.\nno memory for the page");
    EXPECT_FALSE(m_dialog.isVisible());
}

// Where the status's lines end, and whether the bar, the count and the button lie below them inside the dialog.
struct StatusPlaces {
    int statusBottom;  // of the status's text
    int barTop;
    bool belowInOrder;
    int dialogHeight;
};

TEST_F(ProgressDialogTest, AResultOfSeveralLinesPushesTheControlsBelowItDownAndTheNextRunTakesTheFormsPlaces)
{
    const std::string longLine = "2 of the 5 pics are in \"/home/user/Desktop/" + std::string(120, 'b')
        + ".stopped.djvu\", a name longer than the dialog is wide.";
    const std::string result = "Insertion stopped.\n" + longLine + "\nThe older output is kept as it was.";
    auto places = [&] {
        auto* status = qobject_cast<QLabel*>(m_dialog.Controls().Widget(D::IDC_STATIC_STATUS));
        // Measures the height the text needs at the label's present width, with the height left
        // open, instead of trusting the label's own height, which could cut lines off.
        const QRect text = status->fontMetrics().boundingRect(
            QRect(0, 0, status->width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, status->text());
        const QWidget* pages = m_dialog.Controls().Widget(D::IDC_STATIC_PAGES);
        const int barBottom = Bar()->geometry().bottom();
        return StatusPlaces {status->y() + text.height(), Bar()->y(),
            barBottom < pages->y() && pages->geometry().bottom() < Button()->y()
                && Button()->geometry().bottom() < m_dialog.height(),
            m_dialog.height()};
    };
    std::vector<StatusPlaces> seen;
    // The long result comes first and the short one second in the same dialog, so the second run
    // shows whether the moved controls go back to their places.
    for (const std::string& shown : {result, std::string("Conversion successfully ended.")}) {
        InterfaceScript script;
        script.When([&] { return ButtonReads("OK"); },
            [&] {
                // The places are taken while the result is still showing, before the click closes
                // the dialog.
                seen.push_back(places());
                EXPECT_LE(seen.back().statusBottom, seen.back().barTop);  // every line shows
                Button()->click();
            });
        m_dialog.Run(RunSetup(1), [&](ProgressWorkerSide& progress) {
            progress.Step();
            progress.ShowResult(shown);
            // The worker ends its run without waiting for the press; the dialog must still stay
            // open with the result until the script clicks OK.
            progress.EndRun();
        });
        EXPECT_TRUE(script.Done());
        m_dialog.WaitForWorker();
    }
    ASSERT_EQ(seen.size(), 2u);
    const int lineHeight = m_dialog.fontMetrics().lineSpacing();
    EXPECT_TRUE(seen[0].belowInOrder);
    EXPECT_TRUE(seen[1].belowInOrder);
    EXPECT_GE(
        seen[0].barTop - seen[1].barTop, 2 * lineHeight);  // four lines, one of them wrapped, where the form has two
    // The dialog grows by exactly as much as the bar moved down, so the controls below keep their
    // room and none is pushed out at the bottom.
    EXPECT_EQ(seen[0].dialogHeight - seen[1].dialogHeight, seen[0].barTop - seen[1].barTop);
}

// During the run the close box and Ctrl+Q ask the window to close (it asks the user), Esc does nothing; after the
// result the close box is OK.
TEST_F(ProgressDialogTest, EscIsIgnoredTheCloseBoxAsksTheWindowToCloseAndCancelStopsAfterTheUnitInProgress)
{
    EXPECT_TRUE(m_dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    int closeRequests = 0;
    QObject::connect(&m_dialog, &CProgressDialog::closeRequested, [&] { ++closeRequests; });
    AutoResetEvent inUnit;
    AutoResetEvent resume;
    // The worker sets this inside unit 2 and then sleeps on resume, so the first script step acts
    // while a unit is in progress.
    std::atomic<bool> waiting = false;
    std::atomic<int> stoppedAfter = 0;
    InterfaceScript script;
    script.When([&] { return waiting.load(); },
        [&] {
            QTest::keyClick(&m_dialog, Qt::Key_Escape);
            EXPECT_EQ(closeRequests, 0);
            // close() gives false because the dialog refuses to close during a run and emits
            // closeRequested instead. Ctrl+Q, sent to the button, ends in the same signal, which
            // takes the count from 1 to 2.
            EXPECT_FALSE(m_dialog.close());
            EXPECT_EQ(closeRequests, 1);
            QTest::keyClick(Button(), Qt::Key_Q, Qt::ControlModifier);
            EXPECT_EQ(closeRequests, 2);
            EXPECT_TRUE(m_dialog.isVisible());
            EXPECT_TRUE(m_dialog.IsRunning());
            // Cancel only sets a request that the worker asks for between units. Pressed in unit
            // 2, it is seen at the start of unit 3, after the Step of unit 2, so the count reads 2
            // and stoppedAfter is 3 - 1 = 2.
            Button()->click();
            Button()->click();  // a second press is the same as one
            EXPECT_TRUE(m_dialog.isVisible());
            resume.Signal();
        });
    script.When([&] { return ButtonReads("OK"); },
        [&] {
            EXPECT_EQ(Text(D::IDC_STATIC_PAGES), "Processed pages:  2  of  5");  // the unit in progress counts
            EXPECT_EQ(Text(D::IDC_STATIC_STATUS), "Conversion stopped.");
        });
    // Waiting for "OK" would be too early for this step, as ShowResult comes before EndRun.
    // stoppedAfter is set after EndRun, so IsRunning must be false by then.
    script.When([&] { return stoppedAfter.load() != 0; },
        [&] {
            EXPECT_FALSE(m_dialog.IsRunning());
            m_dialog.close();  // as OK
        });
    m_dialog.Run(RunSetup(5), [&](ProgressWorkerSide& progress) {
        for (int unit = 1; unit <= 5; ++unit) {
            if (progress.IsCancelRequested()) {
                progress.ShowResult("Conversion stopped.");
                progress.EndRun();
                stoppedAfter = unit - 1;
                return;
            }
            if (unit == 2) {
                waiting = true;
                resume.Wait();
            }
            progress.Step();
        }
        progress.EndRun();
    });
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(stoppedAfter, 2);
    EXPECT_FALSE(m_dialog.isVisible());
    // Still 2: the close after the run closed the dialog itself and asked nobody.
    EXPECT_EQ(closeRequests, 2);
}

TEST_F(ProgressDialogTest, EveryUpdateOfTheWorkerArrivesInCallOrder)
{
    constexpr int kUnits = 500;
    std::vector<int> barValues;
    // QProgressBar emits valueChanged only when the value really changes, so a lost, merged or
    // reordered update would show as a gap or a wrong order in the list.
    QObject::connect(Bar(), &QProgressBar::valueChanged, [&](int value) { barValues.push_back(value); });
    InterfaceScript script;
    script.When([&] { return ButtonReads("OK"); }, [&] { Button()->click(); });
    m_dialog.Run(RunSetup(kUnits), [&](ProgressWorkerSide& progress) {
        for (int unit = 0; unit < kUnits; ++unit)
            progress.Step();
        progress.ShowResult("done");
        progress.WaitForDismiss();
        progress.EndRun();
    });
    // That makes 501 values for 500 steps, from 0 up to 500.
    std::vector<int> expected;  // 0 from the initialisation, then every step
    for (int value = 0; value <= kUnits; ++value)
        expected.push_back(value);
    EXPECT_EQ(barValues, expected);
    EXPECT_EQ(Text(D::IDC_STATIC_PAGES), "Processed pages:  500  of  500");
}

TEST_F(ProgressDialogTest, ALateWorkerTouchesNothingAndTheNextRunStartsAfresh)
{
    AutoResetEvent late;
    InterfaceScript script;
    script.When([&] { return ButtonReads("OK"); }, [&] { Button()->click(); });
    m_dialog.Run(RunSetup(1), [&](ProgressWorkerSide& progress) {
        progress.Step();
        progress.ShowResult("done");
        progress.WaitForDismiss();
        // The press on OK has already released WaitForDismiss and lets Run return. The worker
        // stays here until the test signals after Run, so the four calls below come when the
        // dialog is closed.
        late.Wait();  // the dialog has gone meanwhile
        progress.Step();
        progress.ShowResult("late");
        progress.FillBar();
        progress.EndRun();
    });
    late.Signal();
    m_dialog.WaitForWorker();
    // Delivers whatever the late calls may have queued for this thread; without it the checks
    // below could pass only because nothing had arrived yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(D::IDC_STATIC_STATUS), "done");
    EXPECT_EQ(Text(D::IDC_STATIC_PAGES), "Processed pages:  1  of  1");

    // Starts as true so that false can only come from the second worker's own question. It shows
    // that the press that closed the first run is not taken as a cancel of the next.
    std::atomic<bool> cancelSeen = true;
    AutoResetEvent go;
    std::string pages;
    InterfaceScript second;
    second.When([&] { return m_dialog.isVisible(); },
        [&] {
            pages = Text(D::IDC_STATIC_PAGES);
            EXPECT_TRUE(ButtonReads("Cancel"));
            EXPECT_EQ(Bar()->value(), 0);
            EXPECT_EQ(Bar()->maximum(), 2);
            go.Signal();
        });
    second.When([&] { return ButtonReads("OK"); }, [&] { Button()->click(); });
    m_dialog.Run(RunSetup(2), [&](ProgressWorkerSide& progress) {
        go.Wait();
        cancelSeen = progress.IsCancelRequested();
        progress.ShowResult("second");
        progress.EndRun();
    });
    EXPECT_EQ(pages, "Processed pages:  0  of  2");
    m_dialog.WaitForWorker();
    EXPECT_FALSE(cancelSeen);
}

TEST_F(ProgressDialogTest, ARunOfNoUnitsShowsAnEmptyBarAndClosesOnThePress)
{
    std::atomic<bool> dismissed = false;
    InterfaceScript script;
    script.When([&] { return ButtonReads("OK"); },
        [&] {
            EXPECT_EQ(Bar()->value(), 0);
            // Qt draws a bar whose minimum and maximum are both 0 as a moving one without an end,
            // so a total of 0 cannot be passed on as the maximum.
            EXPECT_GT(Bar()->maximum(), Bar()->minimum());  // not the busy bar
            Button()->click();
        });
    m_dialog.Run(RunSetup(0), [&](ProgressWorkerSide& progress) {
        progress.ShowResult("Conversion successfully ended.");
        progress.WaitForDismiss();
        dismissed = true;
        progress.EndRun();
    });
    m_dialog.WaitForWorker();
    EXPECT_TRUE(dismissed);
}

}  // namespace
}  // namespace quillory
