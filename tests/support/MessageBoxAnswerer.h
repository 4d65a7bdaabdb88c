#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace quillory::testing {

// Answers every message box that opens on the interface thread with OK (a box of its own buttons with the one
// of the accepting role, or the rejecting one when `accept` is false) and notes its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            texts.push_back(box->text().toStdString());
            parents.push_back(box->parentWidget());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == (accept ? QMessageBox::AcceptRole : QMessageBox::RejectRole)) {
                    button->click();
                    return;
                }
            }
        });
        m_timer.start(2);
    }

    std::vector<std::string> texts;
    std::vector<QWidget*> parents;
    bool accept = true;

private:
    QTimer m_timer;
};

}  // namespace quillory::testing
