#include "ui/QtUserPrompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace quillory {
namespace {

// A process may hold one QApplication, so the tests share this one. It is built on the first call,
// and the thread making that call becomes the interface thread.
QApplication& Application()
{
    // QApplication keeps referring to argc and argv for its whole life, so they are static like
    // the application itself.
    static int argc = 1;
    static char name[] = "qt_user_prompts_test";
    static char* argv[] = {name, nullptr};
    // Has to come before the constructor below, which picks the platform plugin.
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
            // Ticks also arrive between two boxes; such a tick does nothing and the next one looks
            // again.
            if (box == nullptr)
                return;
            texts.push_back(box->text().toStdString());
            icons.push_back(box->icon());
            // Once false this stays false, so a single box on the wrong thread is enough to fail
            // the test.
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
    // Starts as true, so the false expected at the end can only come from the Cancel press.
    bool answer = true;
    std::thread worker([&] {
        prompts.ShowMessage("Conversion failed.");
        answer = prompts.AskOkCancel("Remove the file a.tif from the list?");
        prompts.ShowInformation("Processing successfully finished.");
        // Queued, so that quit runs on the interface thread, after the third prompt has returned
        // to the worker.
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
    // The zero timer fires once exec() is running; a quit() called before that would have no loop
    // to end.
    QTimer::singleShot(0, [&] {
        prompts.ShowMessage("Зелёный");
        QApplication::quit();
    });
    application.exec();
    EXPECT_EQ(answerer.texts, std::vector<std::string> {"Зелёный"});
}

// A file name's bytes that are not UTF-8 are shown as \xHH, not as a replacement character.
TEST(QtUserPrompts, BytesThatAreNotUtf8AreShownEscaped)
{
    QApplication& application = Application();
    Answerer answerer;
    QtUserPrompts prompts;
    QTimer::singleShot(0, [&] {
        prompts.ShowMessage("Error on the file \"p6\xff\xfe.tif\":\nЗелёный");
        QApplication::quit();
    });
    application.exec();
    EXPECT_EQ(answerer.texts, std::vector<std::string> {"Error on the file \"p6\\xFF\\xFE.tif\":\nЗелёный"});
}

// The Continue or Stop box: its own two captions, the text and the question in it, Stop on Escape and by
// default; the answer is the button pressed, asked from a worker.
TEST(QtUserPrompts, ContinueOrStopIsTheButtonPressed)
{
    QApplication& application = Application();
    std::vector<std::string> captions;
    std::string text;
    bool escapeIsStop = false;
    bool pressContinue = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        text = box->text().toStdString();
        // The timer handles two boxes in this test; clearing leaves the captions of the last one
        // instead of four entries.
        captions.clear();
        for (QAbstractButton* button : box->buttons())
            captions.push_back(button->text().toStdString());
        escapeIsStop = box->escapeButton() != nullptr && box->escapeButton() == box->defaultButton()
            && box->escapeButton()->text() == "Стоп";
        for (QAbstractButton* button : box->buttons()) {
            // With pressContinue true this matches the button "Дальше"; with false it matches the
            // button that is not "Дальше", which is "Стоп".
            if ((button->text() == "Дальше") == pressContinue)
                button->click();
        }
    });
    timer.start(5);
    QtUserPrompts prompts;
    const ContinueStopQuestion question {"Not aligned.", "Continue or stop?", "Дальше", "Стоп", "unused"};
    std::vector<bool> answers;
    std::thread worker([&] {
        answers.push_back(prompts.AskContinueStop(question));
        pressContinue = false;
        answers.push_back(prompts.AskContinueStop(question));
        QMetaObject::invokeMethod(&application, &QApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    worker.join();
    EXPECT_EQ(answers, (std::vector<bool> {true, false}));
    EXPECT_EQ(text, "Not aligned.\n\nContinue or stop?");
    // The order of the buttons in a box depends on the platform's style, so the captions are
    // sorted before they are compared.
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string> {"Дальше", "Стоп"}));
    EXPECT_TRUE(escapeIsStop);
}

// A question longer than a box can show (a list of many scans) shows its first 30 lines and an ellipsis above the
// question's line; the whole text is in the box's details.
TEST(QtUserPrompts, ALongQuestionShowsItsFirstLinesAndTheWholeInItsDetails)
{
    QApplication& application = Application();
    std::string list = "Scans:";
    for (int scan = 1; scan <= 40; ++scan)
        list += "\nscan " + std::to_string(scan);
    std::string text;
    std::string details;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        text = box->text().toStdString();
        details = box->detailedText().toStdString();
        box->escapeButton()->click();
    });
    timer.start(5);
    QtUserPrompts prompts;
    std::thread worker([&] {
        prompts.AskContinueStop({list, "Encode them?", "Encode", "Leave them out", "unused", false});
        QMetaObject::invokeMethod(&application, &QApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    worker.join();
    EXPECT_EQ(text, list.substr(0, list.find("\nscan 30")) + "\n\u2026\n\nEncode them?");
    EXPECT_EQ(details, list);
}

// Esc answers Stop, or Continue for a question whose Stop is the one that loses something (closing during a run).
TEST(QtUserPrompts, EscAnswersStopUnlessTheQuestionSaysContinue)
{
    QApplication& application = Application();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible() && box->escapeButton() != nullptr)
            box->escapeButton()->click();  // what Esc presses
    });
    timer.start(5);
    QtUserPrompts prompts;
    ContinueStopQuestion question {"Stop the run and close?", "Stop or continue?", "Continue", "Stop", {}};
    std::vector<bool> answers;
    std::thread worker([&] {
        answers.push_back(prompts.AskContinueStop(question));
        question.escapeContinues = true;
        answers.push_back(prompts.AskContinueStop(question));
        QMetaObject::invokeMethod(&application, &QApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    worker.join();
    EXPECT_EQ(answers, (std::vector<bool> {false, true}));
}

}  // namespace
}  // namespace quillory
