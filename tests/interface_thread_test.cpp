/*
 * Checks that calls made on a worker through InterfaceThreadControls and InterfaceThreadRows run
 * on the application's thread and bring their answers back. The two fakes add the current thread
 * to a list in the calls they override, then let their base class do the work. OnWorker starts the
 * worker and processes Qt events on the calling thread until the work has ended, so a test must
 * itself run on the application's thread.
 */
#include "ui/InterfaceThreadControls.h"
#include "ui/InterfaceThreadRows.h"

#include "fakes/FakeFileListView.h"
#include "platform/MemoryControls.h"
#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <thread>

namespace quillory {
namespace {

using testing::FakeFileListView;

// Notes the thread of every call it gets.
class ThreadNotingControls : public MemoryControls {
public:
    void SetText(int id, const std::string& text) override
    {
        Note();
        MemoryControls::SetText(id, text);
    }
    std::string GetText(int id) const override
    {
        Note();
        return MemoryControls::GetText(id);
    }
    void Enable(int id, bool enabled) override
    {
        Note();
        MemoryControls::Enable(id, enabled);
    }

    // Mutable because the const GetText notes its thread too. It has no lock, so read it only when
    // no other thread can still add to it.
    mutable std::vector<QThread*> threads;

private:
    void Note() const { threads.push_back(QThread::currentThread()); }
};

class ThreadNotingRows : public FakeFileListView {
public:
    std::string GetNumberText(int row) const override
    {
        threads.push_back(QThread::currentThread());
        return FakeFileListView::GetNumberText(row);
    }
    mutable std::vector<QThread*> threads;
};

// Runs `work` on a worker thread while the interface thread serves its calls; returns when it has ended.
void OnWorker(const std::function<void()>& work)
{
    std::atomic<bool> ended = false;
    std::thread worker([&] {
        work();
        ended = true;
    });
    // Joining at once would block this thread while the worker waits for it to run a call, and
    // neither would go on. Each pass spends at most 5 ms on events before `ended` is read again.
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
}

TEST(InterfaceThread, AWorkersCallsRunOnTheInterfaceThreadInOrderAndGiveTheirAnswers)
{
    QApplication& application = testing::OffscreenApplication();
    ThreadNotingControls controls;
    ThreadNotingRows rows;
    rows.rows = {{"1.  a.sep.tif", "7"}};
    InterfaceThreadControls workerControls(controls);
    InterfaceThreadRows workerRows(rows);
    std::string answer;
    std::string number;
    OnWorker([&] {
        workerControls.Enable(1016, false);
        workerControls.SetText(1015, "1,50 KB");
        answer = workerControls.GetText(1015);
        number = workerRows.GetNumberText(0);
    });
    EXPECT_EQ(answer, "1,50 KB");
    EXPECT_EQ(number, "7");
    EXPECT_FALSE(controls.IsEnabled(1016));
    // Enable, SetText and GetText make three; IsEnabled is not overridden and adds nothing.
    ASSERT_EQ(controls.threads.size(), 3u);
    for (QThread* thread : controls.threads)
        EXPECT_EQ(thread, application.thread());
    EXPECT_EQ(rows.threads, std::vector<QThread*> {application.thread()});
}

TEST(InterfaceThread, OnTheInterfaceThreadACallActsAtOnce)
{
    testing::OffscreenApplication();
    ThreadNotingControls controls;
    InterfaceThreadControls same(controls);
    same.SetText(1015, "now");
    // No event is processed between the two calls, so a text that was merely queued would not be
    // here yet.
    EXPECT_EQ(controls.GetText(1015), "now");
}

}  // namespace
}  // namespace quillory
