#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace quillory::testing {

// Answers every message box that opens on the interface thread with OK and notes its text.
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
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(2);
    }

    std::vector<std::string> texts;
    std::vector<QWidget*> parents;

private:
    QTimer m_timer;
};

}  // namespace quillory::testing
