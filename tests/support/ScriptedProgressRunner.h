#pragma once

#include "fakes/FakeProgressView.h"
#include "platform/AutoResetEvent.h"
#include "progress/ProgressProtocol.h"
#include "progress/ProgressRunner.h"
#include "support/BoundedWait.h"

#include <functional>
#include <thread>

namespace quillory::testing {

// A ProgressRunner for tests: runs the work on a worker thread against a ProgressProtocol and a
// FakeProgressView, as the dialog would. It can press the button at chosen moments of the run; then the
// "user" presses OK once the worker waits for the dismissal or has ended, and Run returns when the worker
// has ended. Every wait is bounded (BoundedWait.h): a run that waits for the dismissal twice, or for one that
// the press did not give, fails its test instead of hanging.
class ScriptedProgressRunner : public ProgressRunner {
public:
    int pressAfterPoll = 0;  // press right after the n-th IsCancelRequested (1-based): during unit n
    int pressAfterStep = 0;  // press right after the n-th Step
    std::function<void()> beforeOk;  // runs on the "interface thread" just before the press on OK
    ProgressSetup setup;  // of the last run
    int runs = 0;

    FakeProgressView view;
    ProgressProtocol protocol {view};

    void Run(const ProgressSetup& runSetup, std::function<void(ProgressWorkerSide&)> work) override
    {
        ++runs;
        setup = runSetup;
        protocol.Prepare(runSetup);
        AutoResetEvent idle;  // the worker waits for the dismissal or has ended
        AutoResetEvent pressed;  // OK was pressed after `idle`
        Watched watched(*this, idle, pressed);
        std::thread worker([&] {
            protocol.WaitForInitialisation();
            work(watched);
            idle.Signal();
        });
        protocol.OnInitDialog();
        AwaitOrEnd(idle, "the run to wait for the dismissal or to end");
        if (beforeOk)
            beforeOk();
        protocol.OnButton();
        pressed.Signal();
        worker.join();
    }

private:
    // The protocol as the worker sees it, with the scripted presses.
    class Watched : public ProgressWorkerSide {
    public:
        Watched(ScriptedProgressRunner& runner, AutoResetEvent& idle, AutoResetEvent& pressed)
            : m_runner(runner)
            , m_idle(idle)
            , m_pressed(pressed)
        {
        }
        bool IsCancelRequested() override
        {
            bool requested = m_runner.protocol.IsCancelRequested();
            if (++m_polls == m_runner.pressAfterPoll)
                m_runner.protocol.OnButton();
            return requested;
        }
        void Step() override
        {
            m_runner.protocol.Step();
            if (++m_steps == m_runner.pressAfterStep)
                m_runner.protocol.OnButton();
        }
        void FillBar() override { m_runner.protocol.FillBar(); }
        void ShowResult(const std::string& statusText) override { m_runner.protocol.ShowResult(statusText); }
        void WaitForDismiss() override
        {
            m_idle.Signal();
            AwaitOrEnd(m_pressed, "OK to be pressed (the run waits for the dismissal a second time)");
            if (!m_runner.protocol.WaitForDismiss(kLongestWait))
                FailAndEnd("the press on OK did not dismiss the run");
        }
        void EndRun() override { m_runner.protocol.EndRun(); }
        void AddWarning(const std::string& line) override { m_runner.protocol.AddWarning(line); }
        void ShowActivity(const std::string& text) override { m_runner.protocol.ShowActivity(text); }
        void ShowStatus(const std::string& text) override { m_runner.protocol.ShowStatus(text); }

    private:
        ScriptedProgressRunner& m_runner;
        AutoResetEvent& m_idle;
        AutoResetEvent& m_pressed;
        int m_polls = 0;
        int m_steps = 0;
    };
};

}  // namespace quillory::testing
