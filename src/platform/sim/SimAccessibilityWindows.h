#pragma once

#include "SimWindows.h"
#include "platform/api/AccessibilityWindows.h"

#include <QSet>
#include <QStringList>

#include <map>
#include <set>

namespace tessavane::sim {

/// The simulated desktop's accessibility interface: not trusted and answering nothing until the test scripts it.
/// Elements and the window list's windows are linked by the window number: moving or resizing an element moves or
/// resizes the window of that number in `SimWindows`, unless the test made that window ignore such requests.
class SimAccessibilityWindows final : public platform::AccessibilityWindows {
public:
    /// What one scripted element says about itself; a reading left absent does not answer.
    struct Element {
        /// Its number in the window list; absent when it cannot be resolved.
        std::optional<qint64> windowNumber{};
        std::optional<bool> minimized = false;
        std::optional<QString> role = QStringLiteral("AXWindow");
        std::optional<QString> subrole = QStringLiteral("AXStandardWindow");
        bool zoomButton = true;
        bool closeButton = true;
    };

    explicit SimAccessibilityWindows(SimWindows& windows) : m_windows(windows) {}

    bool isTrusted() const override { return m_trusted; }
    bool canResolveWindowNumbers() const override { return m_canResolve; }
    std::optional<std::vector<platform::WindowElement>> windows(qint64 pid) override;
    std::optional<platform::WindowElement> focusedWindow(qint64 pid) override;
    std::optional<platform::WindowElement> mainWindow(qint64 pid) override;
    /// Absent when resolving is off (`setCanResolveWindowNumbers`) or the element has no number.
    std::optional<qint64> windowNumber(const platform::WindowElement& element) override;
    std::optional<bool> isMinimized(const platform::WindowElement& element) override;
    std::optional<QString> role(const platform::WindowElement& element) override;
    std::optional<QString> subrole(const platform::WindowElement& element) override;
    bool hasZoomButton(const platform::WindowElement& element) override;
    bool hasCloseButton(const platform::WindowElement& element) override;
    bool setPosition(const platform::WindowElement& element, QPointF position) override;
    bool setSize(const platform::WindowElement& element, QSizeF size) override;
    bool raise(const platform::WindowElement& element) override;
    bool setMain(const platform::WindowElement& element, bool main) override;
    bool setFocused(const platform::WindowElement& element, bool focused) override;
    bool setMinimized(const platform::WindowElement& element, bool minimized) override;
    bool pressCloseButton(const platform::WindowElement& element) override;
    bool setFrontmost(qint64 pid, bool frontmost) override;

    void setTrusted(bool trusted) { m_trusted = trusted; }
    void setCanResolveWindowNumbers(bool canResolve) { m_canResolve = canResolve; }
    /// A new element of the process, after the ones it has; returns its handle.
    platform::WindowElement addElement(qint64 pid, const Element& element);
    /// A new ordinary window of the process (standard, not minimised, with its buttons) with that number.
    platform::WindowElement addWindow(qint64 pid, qint64 windowNumber);
    /// The process's list of windows does not answer (it answers again once an element is added).
    void setWindowsUnreadable(qint64 pid) { m_unreadable.insert(pid); }
    /// The process's focused (or main) window; absent: the reading does not answer.
    void setFocusedWindow(qint64 pid, std::optional<platform::WindowElement> element);
    void setMainWindow(qint64 pid, std::optional<platform::WindowElement> element);
    /// The window of that number keeps its frame whatever it is asked (its application refuses to be moved).
    void ignoreFrameRequests(qint64 windowNumber) { m_ignoringFrames.insert(windowNumber); }

    /// Every request, in order, naming the element by its window number (or "#handle" without one): "raise 7",
    /// "setMain 7 true", "setFocused 7 true", "setMinimized 7 true", "pressClose 7", "setPosition 7 10,20",
    /// "setSize 7 800x600", and for an application "setFrontmost 42 true". Readings are not recorded.
    const QStringList& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    struct Scripted {
        qint64 pid = 0;
        Element element;
    };

    const Scripted* find(const platform::WindowElement& element) const;
    /// Records the request; false when the element is unknown.
    bool record(const QString& request, const platform::WindowElement& element, const QString& arguments = {});

    SimWindows& m_windows;
    bool m_trusted = false;
    bool m_canResolve = false;
    qint64 m_nextHandle = 1;
    std::map<qint64, Scripted> m_elements;
    std::map<qint64, std::vector<platform::WindowElement>> m_elementsOf;
    std::set<qint64> m_unreadable;
    std::map<qint64, std::optional<platform::WindowElement>> m_focused;
    std::map<qint64, std::optional<platform::WindowElement>> m_main;
    QSet<qint64> m_ignoringFrames;
    QStringList m_requests;
};

} // namespace tessavane::sim
