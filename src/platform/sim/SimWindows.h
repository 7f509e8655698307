#pragma once

#include "platform/api/Windows.h"

#include <QStringList>

#include <vector>

namespace tessavane::sim {

/// The simulated desktop's windows: the test scripts them per process, front to back, and reads back every request.
class SimWindows final : public platform::Windows {
public:
    std::vector<platform::WindowInfo> windowList(platform::WindowListQuery query) override;
    std::optional<platform::WindowInfo> window(qint64 number) override;

    /// A new window in front of all others; a window with the same number is replaced (and comes to the front).
    void addWindow(const platform::WindowInfo& window);
    /// The process's windows, front to back, replacing the ones it had; they come in front of every other window.
    void setWindowsOf(qint64 pid, const std::vector<platform::WindowInfo>& windows);
    /// The window disappears, as when its owner closes it or quits.
    void vanish(qint64 number);
    /// The window takes this frame, in place in the list. False when there is no such window.
    bool setBounds(qint64 number, const QRectF& bounds);
    /// The window's frame, without recording a request; absent when there is no such window.
    std::optional<QRectF> boundsOf(qint64 number) const;
    /// Every request made, in order: "list", "list onScreen", "list noDesktop", "list onScreen noDesktop" or
    /// "window <number>".
    const QStringList& requests() const { return m_requests; }

private:
    // Front to back.
    std::vector<platform::WindowInfo> m_windows;
    QStringList m_requests;
};

} // namespace tessavane::sim
