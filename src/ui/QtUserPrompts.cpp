#include "ui/QtUserPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace quillory {

namespace {

int RunBox(QWidget* parent, const std::string& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(
        QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text), buttons, parent);
    return box.exec();
}

}  // namespace

int QtUserPrompts::OnInterfaceThread(const std::function<int()>& box)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        return box();
    int result = 0;
    QMetaObject::invokeMethod(
        application, [&] { result = box(); }, Qt::BlockingQueuedConnection);
    return result;
}

void QtUserPrompts::ShowMessage(const std::string& text)
{
    OnInterfaceThread([&] { return RunBox(m_parent, text, QMessageBox::Ok); });
}

bool QtUserPrompts::AskOkCancel(const std::string& text)
{
    return OnInterfaceThread([&] { return RunBox(m_parent, text, QMessageBox::Ok | QMessageBox::Cancel); })
        == QMessageBox::Ok;
}

}  // namespace quillory
