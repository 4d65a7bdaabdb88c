/*
 * Watches the native X11 events of the application for a close request to one window and reports
 * it while another modal widget is up. The constructor looks up the two atoms that mark such a
 * request and installs the filter only when both are known. The filter itself never consumes an
 * event; it only queues the callback.
 */
#include "ui/BlockedCloseFilter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace quillory {

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // No reply means the request failed; a reply is allocated by xcb and must be freed by the
    // caller.
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

BlockedCloseFilter::BlockedCloseFilter(QWidget& window, std::function<void()> onClose)
    : m_window(&window)
    , m_onClose(std::move(onClose))
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    m_protocols = InternAtom(x11->connection(), "WM_PROTOCOLS");
    m_deleteWindow = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
    if (m_protocols != XCB_ATOM_NONE && m_deleteWindow != XCB_ATOM_NONE)
        qApp->installNativeEventFilter(this);
}

BlockedCloseFilter::~BlockedCloseFilter()
{
    // The application object may already be gone when this one is destroyed.
    if (qApp != nullptr)
        qApp->removeNativeEventFilter(this);
}

bool BlockedCloseFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || m_window.isNull() || !m_window->isVisible())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as a window manager's request is, so it
    // is masked off before the comparison.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != m_protocols || client->data.data32[0] != m_deleteWindow
        || client->window != static_cast<xcb_window_t>(m_window->winId()))
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    // Queued rather than called here, so that the callback runs from the event loop after this
    // event has been handled. The window as context cancels the call when it is destroyed first. A
    // window that is itself the modal one gets its close from Qt in the usual way.
    if (modal != nullptr && modal != m_window.data())
        QTimer::singleShot(0, m_window.data(), [this] { m_onClose(); });
    return false;  // Qt drops it, as the window is blocked
}

}  // namespace quillory
