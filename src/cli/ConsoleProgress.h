#pragma once

#include "platform/ProgressView.h"
#include "progress/ProgressRunner.h"

#include <mutex>
#include <ostream>
#include <string>

namespace quillory::cli {

// The progress dialog as lines of text: the count line of every unit ("Processed pages:  3  of  10"), rewritten
// in place on one line when the output is a terminal, one line per unit otherwise. The other widgets show
// nothing: the command prints the result itself. Callable from any thread.
class ConsoleProgressView : public ProgressView {
public:
    ConsoleProgressView(std::ostream& out, bool updatingLine)
        : m_out(out)
        , m_updatingLine(updatingLine)
    {
    }

    void SetRange(int total) override;
    void SetBarPosition(int position) override;
    void SetPagesText(const std::string& text) override;
    void SetStatusText(const std::string&) override { }
    void SetButtonText(const std::string&) override { }
    void SetCaption(const std::string&) override { }
    void Close() override;

    // Ends an updating line that is still open.
    void EndLine();

private:
    std::mutex m_mutex;
    std::ostream& m_out;
    bool m_updatingLine;
    bool m_unitDone = false;  // count lines start with the first unit
    bool m_lineOpen = false;
};

// Runs a long job in a terminal: the work runs on a worker thread against a ProgressProtocol whose view is a
// ConsoleProgressView on stderr; Ctrl-C presses the button (Cancel); a worker that waits for the dismissal
// goes on at once. Run returns when the work has ended.
class ConsoleProgress : public ProgressRunner {
public:
    ConsoleProgress();  // stderr, updating its line when stderr is a terminal
    ConsoleProgress(std::ostream& out, bool updatingLine)
        : m_out(out)
        , m_updatingLine(updatingLine)
    {
    }

    void Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work) override;

private:
    std::ostream& m_out;
    bool m_updatingLine;
};

}  // namespace quillory::cli
