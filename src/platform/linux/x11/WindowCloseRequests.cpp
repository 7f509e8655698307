/*
 * Looks at native events before Qt handles them and picks out the close message for one window
 * while a modal dialog descended from it is active. Such a message is swallowed and replaced by a
 * queued close of the window; everything else passes through untouched. The filter is installed
 * only when both atoms are known.
 */
#include "WindowCloseRequests.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <utility>

#include <xcb/xcb.h>

namespace tessavane::desktop {
namespace {

// Both atoms in one round trip; 0 for one the server did not name.
std::pair<std::uint32_t, std::uint32_t> protocolAtoms(xcb_connection_t* connection) {
    constexpr char protocols[] = "WM_PROTOCOLS";
    constexpr char deleteWindow[] = "WM_DELETE_WINDOW";
    // Both requests go out before either reply is awaited. The length leaves out the terminating
    // zero, so WM_PROTOCOLS is sent as 12 bytes, and the 1 asks the server not to create a missing
    // atom.
    const xcb_intern_atom_cookie_t cookies[] = {
        xcb_intern_atom(connection, 1, sizeof(protocols) - 1, protocols),
        xcb_intern_atom(connection, 1, sizeof(deleteWindow) - 1, deleteWindow),
    };
    std::uint32_t atoms[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
        if (reply)
            atoms[i] = reply->atom;
    }
    return {atoms[0], atoms[1]};
}

} // namespace

WindowCloseRequests::WindowCloseRequests(QWidget& window) : m_window(&window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto [protocols, deleteWindow] = protocolAtoms(connection);
    m_protocols = protocols;
    m_deleteWindow = deleteWindow;
    if (m_protocols && m_deleteWindow)
        qApp->installNativeEventFilter(this);
}

WindowCloseRequests::~WindowCloseRequests() {
    // The application object may be gone before this one.
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

bool WindowCloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !m_window)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event that another client sent, as a window manager sends this one.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // The format is tested first because data32 has meaning only for 32-bit messages.
    // internalWinId is used since, unlike winId, it does not create a native window.
    if (client->format != 32 || client->type != m_protocols || client->data.data32[0] != m_deleteWindow ||
        client->window != m_window->internalWinId() || !blockedBySheet())
        return false;
    // Queued, so that the close handling does not run inside the event filter; the window may be
    // destroyed before its turn comes.
    QMetaObject::invokeMethod(
        m_window,
        [window = m_window] {
            if (window)
                window->close();
        },
        Qt::QueuedConnection);
    return true;
}

bool WindowCloseRequests::blockedBySheet() const {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_window)
        return false;
    // Walking up the parents also finds nested dialogs: a message box whose parent is a sheet of
    // this window leads to the sheet, then to the window. A modal dialog without this window among
    // its parents does not count.
    for (const QWidget* owner = modal->parentWidget(); owner; owner = owner->parentWidget())
        if (owner == m_window)
            return true;
    return false;
}

} // namespace tessavane::desktop
