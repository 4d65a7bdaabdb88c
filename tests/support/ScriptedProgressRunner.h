#pragma once

#include "fakes/FakeProgressView.h"
#include "platform/AutoResetEvent.h"
#include "progress/ProgressProtocol.h"
#include "progress/ProgressRunner.h"

#include <functional>
#include <thread>

namespace quillory::testing {

// A ProgressRunner for tests: runs the work on a worker thread against a ProgressProtocol and a
// FakeProgressView, as the dialog would. It can press the button at chosen moments of the run; then the
// "user" presses OK once the worker waits for the dismissal or has ended, and Run returns when the worker
// has ended.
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
        Watched watched(*this, idle);
        std::thread worker([&] {
            protocol.WaitForInitialisation();
            work(watched);
            idle.Signal();
        });
        protocol.OnInitDialog();
        idle.Wait();
        if (beforeOk)
            beforeOk();
        protocol.OnButton();
        worker.join();
    }

private:
    // The protocol as the worker sees it, with the scripted presses.
    class Watched : public ProgressWorkerSide {
    public:
        Watched(ScriptedProgressRunner& runner, AutoResetEvent& idle)
            : m_runner(runner)
            , m_idle(idle)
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
            m_runner.protocol.WaitForDismiss();
        }
        void EndRun() override { m_runner.protocol.EndRun(); }

    private:
        ScriptedProgressRunner& m_runner;
        AutoResetEvent& m_idle;
        int m_polls = 0;
        int m_steps = 0;
    };
};

}  // namespace quillory::testing
