/*
 * Plays a desktop's accessibility interface with elements the test has scripted, so window code
 * can run without real windows. addElement hands out a handle, and readings and requests on an
 * element find its script again by that handle; an unknown handle gives no answer or false. Each
 * request on an element goes through record first, which both logs it and tells whether the
 * element exists, and only then changes any other state. Moves and resizes are carried over to the
 * shared SimWindows.
 */
#include "SimAccessibilityWindows.h"

namespace tessavane::sim {

using platform::WindowElement;

namespace {

QString simAccessibilityFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// A process with no elements does not answer, rather than giving an empty list; one marked
// unreadable does not answer even though its elements still exist.
std::optional<std::vector<WindowElement>> SimAccessibilityWindows::windows(qint64 pid) {
    if (m_unreadable.contains(pid))
        return std::nullopt;
    const auto found = m_elementsOf.find(pid);
    if (found == m_elementsOf.end())
        return std::nullopt;
    return found->second;
}

// A process never scripted and one scripted with an absent window read the same.
std::optional<WindowElement> SimAccessibilityWindows::focusedWindow(qint64 pid) {
    const auto found = m_focused.find(pid);
    return found == m_focused.end() ? std::nullopt : found->second;
}

std::optional<WindowElement> SimAccessibilityWindows::mainWindow(qint64 pid) {
    const auto found = m_main.find(pid);
    return found == m_main.end() ? std::nullopt : found->second;
}

std::optional<qint64> SimAccessibilityWindows::windowNumber(const WindowElement& element) {
    const Scripted* scripted = find(element);
    // The resolving switch affects this reading alone: the requests take the number straight from
    // the script.
    if (!m_canResolve || !scripted)
        return std::nullopt;
    return scripted->element.windowNumber;
}

std::optional<bool> SimAccessibilityWindows::isMinimized(const WindowElement& element) {
    const Scripted* scripted = find(element);
    return scripted ? scripted->element.minimized : std::nullopt;
}

std::optional<QString> SimAccessibilityWindows::role(const WindowElement& element) {
    const Scripted* scripted = find(element);
    return scripted ? scripted->element.role : std::nullopt;
}

std::optional<QString> SimAccessibilityWindows::subrole(const WindowElement& element) {
    const Scripted* scripted = find(element);
    return scripted ? scripted->element.subrole : std::nullopt;
}

bool SimAccessibilityWindows::hasZoomButton(const WindowElement& element) {
    const Scripted* scripted = find(element);
    return scripted && scripted->element.zoomButton;
}

bool SimAccessibilityWindows::hasCloseButton(const WindowElement& element) {
    const Scripted* scripted = find(element);
    return scripted && scripted->element.closeButton;
}

bool SimAccessibilityWindows::setPosition(const WindowElement& element, QPointF position) {
    if (!record(QStringLiteral("setPosition"), element, QStringLiteral("%1,%2").arg(position.x()).arg(position.y())))
        return false;
    // find cannot return null here, since record has just found the element. The request counts as
    // accepted even when no window moves: the number is absent, its frame requests are ignored, or
    // boundsOf gives nothing.
    const auto number = find(element)->element.windowNumber;
    if (number && !m_ignoringFrames.contains(*number))
        if (auto bounds = m_windows.boundsOf(*number)) {
            // Moves the whole rectangle, so the size stays: 800x600 at 0,0 asked to 10,20 is still
            // 800x600.
            bounds->moveTopLeft(position);
            m_windows.setBounds(*number, *bounds);
        }
    return true;
}

bool SimAccessibilityWindows::setSize(const WindowElement& element, QSizeF size) {
    if (!record(QStringLiteral("setSize"), element, QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
        return false;
    const auto number = find(element)->element.windowNumber;
    if (number && !m_ignoringFrames.contains(*number))
        if (auto bounds = m_windows.boundsOf(*number)) {
            // Keeps the top left corner, as setPosition keeps the size, so neither undoes the
            // other.
            bounds->setSize(size);
            m_windows.setBounds(*number, *bounds);
        }
    return true;
}

// Leaves a log entry and nothing else: the window list and the scripted focused and main windows
// stay as they were.
bool SimAccessibilityWindows::raise(const WindowElement& element) {
    return record(QStringLiteral("raise"), element);
}

bool SimAccessibilityWindows::setMain(const WindowElement& element, bool main) {
    return record(QStringLiteral("setMain"), element, simAccessibilityFlag(main));
}

bool SimAccessibilityWindows::setFocused(const WindowElement& element, bool focused) {
    return record(QStringLiteral("setFocused"), element, simAccessibilityFlag(focused));
}

bool SimAccessibilityWindows::setMinimized(const WindowElement& element, bool minimized) {
    if (!record(QStringLiteral("setMinimized"), element, simAccessibilityFlag(minimized)))
        return false;
    // isMinimized now gives the new value, also for an element scripted without that reading.
    // record has found the handle, so the index adds no entry.
    m_elements[element.handle].element.minimized = minimized;
    return true;
}

bool SimAccessibilityWindows::pressCloseButton(const WindowElement& element) {
    return record(QStringLiteral("pressClose"), element);
}

// Takes any process, scripted or not, and so bypasses record, which needs an element.
bool SimAccessibilityWindows::setFrontmost(qint64 pid, bool frontmost) {
    m_requests.append(QStringLiteral("setFrontmost %1 %2").arg(pid).arg(simAccessibilityFlag(frontmost)));
    return true;
}

WindowElement SimAccessibilityWindows::addElement(qint64 pid, const Element& element) {
    // Handles count up from 1 and are not used again, so an old one cannot come to mean another
    // element.
    const WindowElement handle{m_nextHandle++};
    m_elements[handle.handle] = Scripted{pid, element};
    m_elementsOf[pid].push_back(handle);
    m_unreadable.erase(pid);
    return handle;
}

WindowElement SimAccessibilityWindows::addWindow(qint64 pid, qint64 windowNumber) {
    Element element;
    element.windowNumber = windowNumber;
    return addElement(pid, element);
}

void SimAccessibilityWindows::setFocusedWindow(qint64 pid, std::optional<WindowElement> element) {
    m_focused[pid] = element;
}

void SimAccessibilityWindows::setMainWindow(qint64 pid, std::optional<WindowElement> element) {
    m_main[pid] = element;
}

const SimAccessibilityWindows::Scripted* SimAccessibilityWindows::find(const WindowElement& element) const {
    const auto found = m_elements.find(element.handle);
    return found == m_elements.end() ? nullptr : &found->second;
}

bool SimAccessibilityWindows::record(const QString& request, const WindowElement& element, const QString& arguments) {
    const Scripted* scripted = find(element);
    if (!scripted)
        return false;
    QString line = request + QLatin1Char(' ') +
                   (scripted->element.windowNumber ? QString::number(*scripted->element.windowNumber)
                                                   : QStringLiteral("#%1").arg(element.handle));
    if (!arguments.isEmpty())
        line += QLatin1Char(' ') + arguments;
    m_requests.append(line);
    return true;
}

} // namespace tessavane::sim
