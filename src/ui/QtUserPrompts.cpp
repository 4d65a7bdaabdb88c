#include "ui/QtUserPrompts.h"

#include "ui/InterfaceThread.h"
#include "ui/MessageText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace quillory {

namespace {

// Runs the box as the user's answer: the wait cursor becomes the ordinary one while it is up.
int Answer(QMessageBox& box)
{
    // A box raised by a command that shows the wait cursor is answered with the ordinary one.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors form a stack: the arrow is laid over the wait cursor, and restoring takes
    // off just the arrow.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // exec runs an event loop of its own, so the interface thread goes on handling events while
    // the box is up.
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answer;
}

// The most lines of a question's text that its box shows above the buttons (a list of scans may be longer than
// the screen is high): the rest is in the box's details.
constexpr qsizetype kMostShownLines = 30;

// The question's text as the box shows it: the whole, or its first lines and an ellipsis when it is longer (the
// whole then goes into `details`).
QString ShownText(const ContinueStopQuestion& question, QString& details)
{
    const QString text = MessageText(question.text);
    QStringList lines = text.split('\n');
    if (lines.size() > kMostShownLines) {
        details = text;
        lines.resize(kMostShownLines);
        lines.push_back(QString::fromUtf8("\u2026"));
    }
    return lines.join('\n') + "\n\n" + MessageText(question.question);
}

// A box belongs to the dialog that is up (a run's progress, the options), else to the prompts' window: it stands
// above that one, and that one above the window.
QWidget* BoxParent(QWidget* parent)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : parent;
}

int RunBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QApplication::applicationName(), MessageText(text), buttons, BoxParent(parent));
    return Answer(box);
}

}  // namespace

void QtUserPrompts::ShowMessage(const std::string& text)
{
    AnswerOnInterfaceThread([&] { return RunBox(m_parent, QMessageBox::Warning, text, QMessageBox::Ok); });
}

bool QtUserPrompts::AskOkCancel(const std::string& text)
{
    // Closing the box or pressing Escape counts as Cancel and gives false.
    return AnswerOnInterfaceThread([&] {
        return RunBox(m_parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel);
    }) == QMessageBox::Ok;
}

void QtUserPrompts::ShowInformation(const std::string& text)
{
    AnswerOnInterfaceThread([&] { return RunBox(m_parent, QMessageBox::Information, text, QMessageBox::Ok); });
}

bool QtUserPrompts::AskContinueStop(const ContinueStopQuestion& question)
{
    return AnswerOnInterfaceThread([&] {
        QString details;
        QMessageBox box(QMessageBox::Question, QApplication::applicationName(), ShownText(question, details),
            QMessageBox::NoButton, BoxParent(m_parent));
        if (!details.isEmpty())
            box.setDetailedText(details);
        QPushButton* proceed = box.addButton(QString::fromStdString(question.continueCaption), QMessageBox::AcceptRole);
        QPushButton* stop = box.addButton(QString::fromStdString(question.stopCaption), QMessageBox::RejectRole);
        box.setDefaultButton(stop);
        box.setEscapeButton(question.escapeContinues ? proceed : stop);
        Answer(box);
        return box.clickedButton() == proceed;
    });
}

}  // namespace quillory
