#pragma once

#include "platform/UserPrompts.h"

#include <QPointer>
#include <QWidget>

namespace quillory {

// Message boxes of the interface thread. A call from another thread waits until the box, opened on
// the interface thread, has been answered.
class QtUserPrompts : public UserPrompts {
public:
    explicit QtUserPrompts(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }

    // The window the boxes belong to; none: the boxes stand alone.
    void SetParent(QWidget* parent) { m_parent = parent; }

    void ShowMessage(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskContinueStop(const ContinueStopQuestion& question) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace quillory
