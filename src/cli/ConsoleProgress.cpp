/*
 * Runs the work on a second thread while the calling thread waits for it, and shows its progress
 * as console lines. The worker's calls pass through ConsoleWorkerSide to the protocol, which
 * drives the view; Ctrl-C enters the same protocol as a press of its button.
 */
#include "cli/ConsoleProgress.h"

#include "cli/InterruptWatch.h"
#include "progress/ProgressProtocol.h"

#include <unistd.h>

#include <thread>

namespace quillory::cli {

namespace {

// The protocol as the worker sees it in a terminal: nobody has to press OK, so the dismissal is at once.
class ConsoleWorkerSide : public ProgressWorkerSide {
public:
    // Keeps references only, so all three objects must outlive the worker; Run joins it before
    // they go.
    ConsoleWorkerSide(ProgressProtocol& protocol, ConsoleWriter& console, std::string& result)
        : m_protocol(protocol)
        , m_console(console)
        , m_result(result)
    {
    }

    bool IsCancelRequested() override { return m_protocol.IsCancelRequested(); }
    void Step() override { m_protocol.Step(); }
    void FillBar() override { m_protocol.FillBar(); }
    void ShowResult(const std::string& statusText) override
    {
        // Kept for the caller as well, since the protocol and its view end with Run.
        m_result = statusText;
        m_protocol.ShowResult(statusText);
    }
    // Returns at once and only closes a line that may still be open for rewriting.
    void WaitForDismiss() override { m_console.EndLine(); }
    void EndRun() override { m_protocol.EndRun(); }
    void AddWarning(const std::string& line) override { m_protocol.AddWarning(line); }
    void ShowActivity(const std::string& text) override { m_protocol.ShowActivity(text); }
    void ShowStatus(const std::string& text) override { m_protocol.ShowStatus(text); }

private:
    ProgressProtocol& m_protocol;
    ConsoleWriter& m_console;
    std::string& m_result;
};

}  // namespace

void ConsoleProgressView::SetRange(int)
{
    // A new range starts with no unit done, so the pages text is held back until the bar has
    // moved.
    m_unitDone = false;
}

void ConsoleProgressView::SetBarPosition(int)
{
    m_unitDone = true;
}

void ConsoleProgressView::SetPagesText(const std::string& text)
{
    // Text that comes before the first bar position is dropped, not stored for later.
    if (!m_unitDone)
        return;
    // On a terminal one line is rewritten in place; in a redirected stderr each text gets a line
    // of its own.
    if (m_updatingLine)
        m_console.RewriteLine(text);
    else
        m_console.WriteLine(text);
}

ConsoleProgress::ConsoleProgress()
    : ConsoleProgress(StderrConsole(), isatty(STDERR_FILENO) == 1)
{
}

void ConsoleProgress::Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work)
{
    // The order of these locals matters: they are destroyed in reverse, so the interrupt watch
    // goes before the protocol its handler calls, and the protocol before its view.
    ConsoleProgressView view(m_console, m_updatingLine);
    ProgressProtocol protocol(view);
    protocol.Prepare(setup);
    // Cleared so that a run ending without ShowResult does not leave the previous run's text.
    m_result.clear();
    ConsoleWorkerSide workerSide(protocol, m_console, m_result);
    protocol.OnInitDialog();
    // Ctrl-C presses only once the initialisation has made this showing's events, and before the work starts.
    InterruptWatch interrupts(
        [&] {
            protocol.OnButton();
            m_console.WriteLine(kInterruptNotice);
        },
        m_quit);
    std::thread worker([&] {
        protocol.WaitForInitialisation();
        // The text is empty when the body ended without an error; otherwise it is printed from the
        // worker thread, before the join returns.
        if (const std::string error = RunWorkerBody(protocol, workerSide, work); !error.empty())
            m_console.WriteLine("quillory-cli: the run ended with an error: " + error);
    });
    // The worker uses this function's locals by reference, and destroying a thread that is still
    // joinable would terminate the program.
    worker.join();
    m_console.EndLine();
}

}  // namespace quillory::cli
