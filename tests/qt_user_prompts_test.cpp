#include "ui/QtUserPrompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <thread>

namespace quillory {
namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "qt_user_prompts_test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the test ends the loop itself
    return application;
}

// Answers every box that opens: Cancel where there is one, else OK; notes its text and its thread.
class Answerer {
public:
    Answerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            texts.push_back(box->text().toStdString());
            icons.push_back(box->icon());
            onInterfaceThread = onInterfaceThread && QThread::currentThread() == Application().thread();
            QAbstractButton* cancel = box->button(QMessageBox::Cancel);
            (cancel != nullptr ? cancel : box->button(QMessageBox::Ok))->click();
        });
        m_timer.start(5);
    }

    std::vector<std::string> texts;
    std::vector<QMessageBox::Icon> icons;
    bool onInterfaceThread = true;

private:
    QTimer m_timer;
};

TEST(QtUserPrompts, AWorkerWaitsForTheBoxOpenedOnTheInterfaceThread)
{
    QApplication& application = Application();
    Answerer answerer;
    QtUserPrompts prompts;
    bool answer = true;
    std::thread worker([&] {
        prompts.ShowMessage("Conversion failed.");
        answer = prompts.AskOkCancel("Remove the file a.tif from the list?");
        prompts.ShowInformation("Processing successfully finished.");
        QMetaObject::invokeMethod(&application, &QApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    worker.join();
    EXPECT_EQ(answerer.texts,
        (std::vector<std::string> {
            "Conversion failed.", "Remove the file a.tif from the list?", "Processing successfully finished."}));
    // Each box says what kind of message it is.
    EXPECT_EQ(answerer.icons,
        (std::vector<QMessageBox::Icon> {QMessageBox::Warning, QMessageBox::Question, QMessageBox::Information}));
    EXPECT_TRUE(answerer.onInterfaceThread);
    EXPECT_FALSE(answer);
}

TEST(QtUserPrompts, TheInterfaceThreadOpensTheBoxItself)
{
    QApplication& application = Application();
    Answerer answerer;
    QtUserPrompts prompts;
    QTimer::singleShot(0, [&] {
        prompts.ShowMessage("Зелёный");
        QApplication::quit();
    });
    application.exec();
    EXPECT_EQ(answerer.texts, std::vector<std::string> {"Зелёный"});
}

}  // namespace
}  // namespace quillory
