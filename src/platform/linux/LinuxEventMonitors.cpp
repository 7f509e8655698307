#include "LinuxEventMonitors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace tessavane::desktop {

platform::EventMonitors::Handle LinuxEventMonitors::addLocalMonitor(platform::EventMask, Handler handler) {
    m_monitors.emplace(m_nextHandle, std::move(handler));
    return m_nextHandle++;
}

platform::EventMonitors::Handle LinuxEventMonitors::addGlobalMonitor(platform::EventMask, Handler handler) {
    m_monitors.emplace(m_nextHandle, std::move(handler));
    return m_nextHandle++;
}

void LinuxEventMonitors::removeMonitor(Handle handle) {
    m_monitors.erase(handle);
}

QPointF LinuxEventMonitors::pointerLocation() const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
        return {};
    const QPoint position = QCursor::pos();
    return QPointF(position.x(), QGuiApplication::primaryScreen()->geometry().height() - position.y());
}

} // namespace tessavane::desktop
