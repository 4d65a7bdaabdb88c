#include "ui/QtUserPrompts.h"

#include "ui/InterfaceThread.h"

#include <QApplication>
#include <QMessageBox>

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
    int result = 0;
    quillory::OnInterfaceThread([&] { result = box(); });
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
