#pragma once

#include "cli/ConsoleWriter.h"
#include "platform/ProgressView.h"
#include "progress/ProgressRunner.h"

#include <atomic>
#include <string>

namespace quillory::cli {

// The progress dialog as lines of text: the count line of every unit ("Processed pages:  3  of  10"), rewritten
// in place on one line when the output is a terminal, one line per unit otherwise. The other widgets show
// nothing but the warnings: the command prints the result itself. Callable from any thread.
class ConsoleProgressView : public ProgressView {
public:
    ConsoleProgressView(ConsoleWriter& console, bool updatingLine)
        : m_console(console)
        , m_updatingLine(updatingLine)
    {
    }

    void SetRange(int total) override;
    void SetBarPosition(int position) override;
    void SetPagesText(const std::string& text) override;
    void SetStatusText(const std::string&) override { }
    void SetButtonText(const std::string&) override { }
    void SetCaption(const std::string&) override { }
    // A warning is a message line, as the prompts write theirs.
    void AddWarning(const std::string& line) override { m_console.WriteLine("quillory-cli: " + line); }
    void Close() override { m_console.EndLine(); }

private:
    ConsoleWriter& m_console;
    bool m_updatingLine;
    std::atomic<bool> m_unitDone = false;  // count lines start with the first unit
};

// What the first Ctrl-C of a run prints.
inline constexpr const char* kInterruptNotice
    = "quillory-cli: Stopping after the files in work; press Ctrl-C again to quit at once.";

// Runs a long job in a terminal: the work runs on a worker thread against a ProgressProtocol whose view is a
// ConsoleProgressView; the first Ctrl-C presses the button (Cancel) and says so, a second one, SIGTERM or SIGHUP
// end the program at once (through the quit action when one is set); a worker that waits for the dismissal goes on
// at once; an error that ends the work is written, and the run ends as failed. Run returns when the work has ended.
class ConsoleProgress : public ProgressRunner {
public:
    ConsoleProgress();  // stderr, updating its line when stderr is a terminal
    ConsoleProgress(ConsoleWriter& console, bool updatingLine)
        : m_console(console)
        , m_updatingLine(updatingLine)
    {
    }

    void Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work) override;
    // The result the last run's work showed (its status, without the count of warnings that the dialog adds),
    // empty when it showed none. For after Run.
    const std::string& ResultText() const { return m_result; }

    // What a second Ctrl-C, SIGTERM or SIGHUP does during a run (it ends the program with the status it gets);
    // without it the program ends as these signals end it.
    void SetQuitAction(std::function<void(int status)> quit) { m_quit = std::move(quit); }

private:
    ConsoleWriter& m_console;
    bool m_updatingLine;
    std::function<void(int)> m_quit;
    std::string m_result;
};

}  // namespace quillory::cli
