#include "ui/QtUserPrompts.h"

#include "ui/InterfaceThread.h"

#include <QApplication>
#include <QMessageBox>

namespace quillory {

namespace {

int RunBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QApplication::applicationName(), QString::fromStdString(text), buttons, parent);
    // A box raised by a command that shows the wait cursor is answered with the ordinary one.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answer;
}

}  // namespace

void QtUserPrompts::ShowMessage(const std::string& text)
{
    AnswerOnInterfaceThread([&] { return RunBox(m_parent, QMessageBox::Warning, text, QMessageBox::Ok); });
}

bool QtUserPrompts::AskOkCancel(const std::string& text)
{
    return AnswerOnInterfaceThread([&] {
        return RunBox(m_parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel);
    }) == QMessageBox::Ok;
}

void QtUserPrompts::ShowInformation(const std::string& text)
{
    AnswerOnInterfaceThread([&] { return RunBox(m_parent, QMessageBox::Information, text, QMessageBox::Ok); });
}

}  // namespace quillory
