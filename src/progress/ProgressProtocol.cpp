#include "progress/ProgressProtocol.h"

#include "i18n/FilledText.h"

#include <chrono>
#include <exception>

namespace quillory {

void ProgressProtocol::Prepare(const ProgressSetup& setup)
{
    m_setup = setup;
    m_total = setup.total;
}

void ProgressProtocol::OnInitDialog()
{
    m_view.SetRange(m_setup.total);
    m_position = 0;
    m_cancelEvent = std::make_unique<AutoResetEvent>();
    m_dismissEvent = std::make_unique<AutoResetEvent>();
    m_buttonPressed = 0;
    m_resultShown = false;
    m_shown = 0;
    m_cancelTaken = false;
    m_dismissWhenShown = false;
    m_activityShown = false;
    m_warnings = 0;
    m_view.SetPagesText(CountText());
    m_view.SetStatusText(m_setup.statusText);
    m_view.SetCaption(m_setup.caption);
    m_view.SetButtonText(m_setup.buttonText);
    m_initialised.Signal();
}

void ProgressProtocol::OnButton()
{
    const int total = m_total.load();
    // Once the result is shown the button reads "OK", and a press closes even before EndRun: taken as a
    // cancel (a failed run) or ignored (a stopped one), it would be lost with "OK" on the button.
    if (m_resultShown.load()) {
        if (m_position.load() == total)
            m_dismissEvent->Signal();
        m_view.Close();
        return;
    }
    if (m_buttonPressed.exchange(1) != 0)
        return;
    int position = m_position.load();
    for (;;) {
        if (position == total) {  // every unit is done; the worker may wait for the dismissal
            m_dismissEvent->Signal();
            m_view.Close();
            return;
        }
        if (position == kEnded) {
            m_view.Close();
            return;
        }
        // The run is in progress. Should the worker step or end meanwhile, look again.
        if (m_position.compare_exchange_weak(position, total)) {
            BetweenCancelPositionAndSignal();
            m_cancelEvent->Signal();
            return;
        }
    }
}

void ProgressProtocol::StopAndDismiss()
{
    // Either the press finds the result shown and closes, or the result, coming later, finds the flag.
    m_dismissWhenShown = true;
    OnButton();
}

void ProgressProtocol::WaitForInitialisation()
{
    m_initialised.Wait();
}

bool ProgressProtocol::IsCancelRequested()
{
    if (!m_cancelEvent->TryTake()) {
        if (m_cancelTaken || m_position.load() == m_shown)
            return false;
        // A press has moved the position but not yet given its signal: it is on its way, and missing it
        // would end the run as a success while the dialog ignores every further press.
        BeforeAwaitingCancelSignal();
        m_cancelEvent->Wait();
    }
    m_cancelTaken = true;
    return true;
}

void ProgressProtocol::Step()
{
    // The bar shows the units done: after a press moved the position to the total, it still tells the truth.
    ++m_position;
    m_activityShown = false;
    m_view.SetBarPosition(++m_shown);
    m_view.SetPagesText(CountText());
}

std::string ProgressProtocol::CountText() const
{
    return m_setup.pagesLabel + "  " + std::to_string(m_shown) + "  " + m_setup.ofWord + "  "
        + std::to_string(m_setup.total);
}

void ProgressProtocol::AddWarning(const std::string& line)
{
    ++m_warnings;
    m_view.AddWarning(line);
}

void ProgressProtocol::ShowActivity(const std::string& text)
{
    m_activityShown = true;
    m_view.SetPagesText(text);
}

void ProgressProtocol::FillBar()
{
    m_view.SetBarPosition(m_setup.total);
}

void ProgressProtocol::ShowResult(const std::string& statusText)
{
    ShowResultAndClose(statusText, m_setup.closeWithResult);
}

void ProgressProtocol::ShowResultAndClose(const std::string& statusText, bool close)
{
    // The status first: whoever sees "OK" on the button (it may be drawn between the two) reads the result.
    std::string status = statusText;
    if (const int warnings = m_warnings.load(); warnings > 0 && !m_setup.warningsText.empty()) {
        status += "\n" + FilledText(m_setup.warningsText, {std::to_string(warnings)});
    }
    if (m_activityShown) {  // the count line tells the units done, not the last step's activity
        m_activityShown = false;
        m_view.SetPagesText(CountText());
    }
    m_view.SetStatusText(status);
    m_resultShown = true;
    m_view.SetButtonText("OK");
    if (close || m_dismissWhenShown.load()) {
        m_dismissEvent->Signal();
        m_view.Close();
    }
}

void ProgressProtocol::WaitForDismiss()
{
    m_dismissEvent->Wait();
}

bool ProgressProtocol::WaitForDismiss(std::chrono::milliseconds timeout)
{
    return m_dismissEvent->WaitFor(timeout);
}

void ProgressProtocol::EndRun()
{
    m_position = kEnded;
    m_buttonPressed = 0;
}

void ProgressProtocol::FailRun(const std::string& reason)
{
    // The reason stays shown until OK, whatever closeWithResult says.
    ShowResultAndClose(m_setup.failedText.empty() ? reason : m_setup.failedText + "\n" + reason, false);
    EndRun();
}

std::string RunWorkerBody(
    ProgressProtocol& protocol, ProgressWorkerSide& side, const std::function<void(ProgressWorkerSide&)>& work)
{
    std::string reason;
    try {
        work(side);
        return {};
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "an unknown error";
    }
    protocol.FailRun(reason);
    return reason;
}

}  // namespace quillory
