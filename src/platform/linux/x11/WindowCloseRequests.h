#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <cstdint>

class QWidget;

namespace tessavane::desktop {

/// Brings the window manager's close (WM_DELETE_WINDOW: the title bar's close button, `_NET_CLOSE_WINDOW`) to a
/// top-level window while a sheet of its own, a modal dialog over it, is open. Qt drops a close request for a window
/// that a modal dialog blocks; this closes the window as `QWidget::close` does instead, on the next turn of the event
/// loop, so that the window's own close handling runs and can end the sheet. Any other close request takes Qt's own
/// way. Main thread only; without an X11 connection it does nothing.
class WindowCloseRequests final : public QAbstractNativeEventFilter {
public:
    /// Watches from now until destruction. The window may go first.
    explicit WindowCloseRequests(QWidget& window);
    ~WindowCloseRequests() override;
    WindowCloseRequests(const WindowCloseRequests&) = delete;
    WindowCloseRequests& operator=(const WindowCloseRequests&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool blockedBySheet() const;

    QPointer<QWidget> m_window;
    std::uint32_t m_protocols = 0;
    std::uint32_t m_deleteWindow = 0;
};

} // namespace tessavane::desktop
