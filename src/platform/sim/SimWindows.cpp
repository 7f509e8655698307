/*
 * Answers window queries from a vector kept front to back and logs each query as text. Scripting
 * calls edit that vector directly and log nothing. Adding a window first removes any with its
 * number, so numbers stay unique and lookups can stop at the first match.
 */
#include "SimWindows.h"

#include <algorithm>

namespace tessavane::sim {

std::vector<platform::WindowInfo> SimWindows::windowList(platform::WindowListQuery query) {
    QString request = QStringLiteral("list");
    if (query.onScreenOnly)
        request += QStringLiteral(" onScreen");
    if (query.excludeDesktopElements)
        request += QStringLiteral(" noDesktop");
    m_requests.append(request);
    std::vector<platform::WindowInfo> listed;
    // Walks the vector in order, so the filtered list is also front to back.
    for (const platform::WindowInfo& window : m_windows)
        if ((!query.onScreenOnly || window.onScreen) && (!query.excludeDesktopElements || !window.desktopElement))
            listed.push_back(window);
    return listed;
}

std::optional<platform::WindowInfo> SimWindows::window(qint64 number) {
    m_requests.append(QStringLiteral("window %1").arg(number));
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [number](const platform::WindowInfo& window) { return window.number == number; });
    if (found == m_windows.end())
        return std::nullopt;
    return *found;
}

void SimWindows::addWindow(const platform::WindowInfo& window) {
    // Removing the old entry first is what brings a replaced window to the front.
    vanish(window.number);
    m_windows.insert(m_windows.begin(), window);
}

void SimWindows::setWindowsOf(qint64 pid, const std::vector<platform::WindowInfo>& windows) {
    std::erase_if(m_windows, [pid](const platform::WindowInfo& window) { return window.ownerPid == pid; });
    // Each addWindow inserts at the front, so the list is added from back to front: for {A, B}, B
    // goes in first, then A, leaving A before B.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        platform::WindowInfo owned = *window;
        // The pid argument wins over the owner given in the window, so a later call for this pid
        // finds and replaces them.
        owned.ownerPid = pid;
        addWindow(owned);
    }
}

void SimWindows::vanish(qint64 number) {
    std::erase_if(m_windows, [number](const platform::WindowInfo& window) { return window.number == number; });
}

bool SimWindows::setBounds(qint64 number, const QRectF& bounds) {
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [number](const platform::WindowInfo& window) { return window.number == number; });
    if (found == m_windows.end())
        return false;
    found->bounds = bounds;
    return true;
}

std::optional<QRectF> SimWindows::boundsOf(qint64 number) const {
    for (const platform::WindowInfo& window : m_windows)
        if (window.number == number)
            return window.bounds;
    return std::nullopt;
}

} // namespace tessavane::sim
