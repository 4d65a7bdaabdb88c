#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace quillory {

// Qt drops the window manager's close request of a window that a modal dialog blocks, so that its close box does
// nothing during a run. Under X11 this filter sees such a request (WM_DELETE_WINDOW) for `window` while a modal
// dialog is up and calls `onClose` for it on the interface thread, after Qt has dropped it. Elsewhere it does
// nothing.
class BlockedCloseFilter : public QAbstractNativeEventFilter {
public:
    BlockedCloseFilter(QWidget& window, std::function<void()> onClose);
    ~BlockedCloseFilter() override;
    BlockedCloseFilter(const BlockedCloseFilter&) = delete;
    BlockedCloseFilter& operator=(const BlockedCloseFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_onClose;
    std::uint32_t m_protocols = 0;  // the atoms WM_PROTOCOLS and WM_DELETE_WINDOW; 0 without X11
    std::uint32_t m_deleteWindow = 0;
};

}  // namespace quillory
