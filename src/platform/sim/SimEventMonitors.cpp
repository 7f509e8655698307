/*
 * Turns scripted pointer, button, modifier and key actions into input events and passes them to
 * one table that holds local and global monitors alike. Pointer and flags are stored before the
 * event is built, so the event carries the new state and a handler that asks for it during
 * delivery gets the same values.
 */
#include "SimEventMonitors.h"

namespace tessavane::sim {

using platform::EventType;
using platform::InputEvent;

platform::EventMonitors::Handle SimEventMonitors::addLocalMonitor(platform::EventMask mask, Handler handler) {
    return m_table.add(mask, false, m_trusted, std::move(handler));
}

platform::EventMonitors::Handle SimEventMonitors::addGlobalMonitor(platform::EventMask mask, Handler handler) {
    return m_table.add(mask, true, m_trusted, std::move(handler));
}

void SimEventMonitors::removeMonitor(Handle handle) {
    m_table.remove(handle);
}

// Events go to this program's own monitors while it is the active application, to global ones otherwise.
void SimEventMonitors::deliver(const InputEvent& event) {
    // The second argument selects the global monitors. m_programActive starts false, so events go
    // to those until setProgramActive(true).
    m_table.deliver(event, !m_programActive);
}

void SimEventMonitors::movePointer(const QPointF& location) {
    m_pointer = location;
    deliver({EventType::mouseMoved, m_flags, m_pointer, 0});
}

void SimEventMonitors::dragPointer(const QPointF& location, EventType dragged) {
    m_pointer = location;
    deliver({dragged, m_flags, m_pointer, 0});
}

void SimEventMonitors::setModifierFlags(std::uint64_t flags) {
    m_flags = flags;
    deliver({EventType::flagsChanged, m_flags, m_pointer, 0});
}

void SimEventMonitors::click(bool right) {
    // Only the press is delivered; no button-up event follows.
    deliver({right ? EventType::rightMouseDown : EventType::leftMouseDown, m_flags, m_pointer, 0});
}

void SimEventMonitors::pressKey(int keyCode) {
    deliver({EventType::keyDown, m_flags, m_pointer, keyCode});
}

int SimEventMonitors::monitorCount(EventType type, bool global) const {
    return m_table.count(type, global);
}

} // namespace tessavane::sim
