#include "cli/ConsoleProgress.h"

#include "cli/InterruptWatch.h"
#include "progress/ProgressProtocol.h"

#include <unistd.h>

#include <iostream>
#include <thread>

namespace quillory::cli {

namespace {

// The protocol as the worker sees it in a terminal: nobody has to press OK, so the dismissal is at once.
class ConsoleWorkerSide : public ProgressWorkerSide {
public:
    ConsoleWorkerSide(ProgressProtocol& protocol, ConsoleProgressView& view)
        : m_protocol(protocol)
        , m_view(view)
    {
    }

    bool IsCancelRequested() override { return m_protocol.IsCancelRequested(); }
    void Step() override { m_protocol.Step(); }
    void FillBar() override { m_protocol.FillBar(); }
    void ShowResult(const std::string& statusText) override { m_protocol.ShowResult(statusText); }
    void WaitForDismiss() override { m_view.EndLine(); }
    void EndRun() override { m_protocol.EndRun(); }

private:
    ProgressProtocol& m_protocol;
    ConsoleProgressView& m_view;
};

}  // namespace

void ConsoleProgressView::SetRange(int)
{
    std::lock_guard lock(m_mutex);
    m_unitDone = false;
}

void ConsoleProgressView::SetBarPosition(int)
{
    std::lock_guard lock(m_mutex);
    m_unitDone = true;
}

void ConsoleProgressView::SetPagesText(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    if (!m_unitDone)
        return;
    if (m_updatingLine) {
        m_out << '\r' << text << std::flush;
        m_lineOpen = true;
    } else {
        m_out << text << std::endl;
    }
}

void ConsoleProgressView::Close()
{
    EndLine();
}

void ConsoleProgressView::EndLine()
{
    std::lock_guard lock(m_mutex);
    if (m_lineOpen)
        m_out << std::endl;
    m_lineOpen = false;
}

ConsoleProgress::ConsoleProgress()
    : ConsoleProgress(std::cerr, isatty(STDERR_FILENO) == 1)
{
}

void ConsoleProgress::Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work)
{
    ConsoleProgressView view(m_out, m_updatingLine);
    ProgressProtocol protocol(view);
    protocol.Prepare(setup);
    ConsoleWorkerSide workerSide(protocol, view);
    InterruptWatch interrupts([&protocol] { protocol.OnButton(); });
    std::thread worker([&] {
        protocol.WaitForInitialisation();
        work(workerSide);
    });
    protocol.OnInitDialog();
    worker.join();
    view.EndLine();
}

}  // namespace quillory::cli
