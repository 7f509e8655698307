#pragma once

#include "platform/api/EventMonitors.h"
#include "platform/support/MonitorTable.h"

namespace tessavane::sim {

/// The simulated user's hands: the test moves the pointer, holds modifiers, clicks and types, and the monitors
/// receive what the real system would send them. Events go to this program's local monitors while it is the active
/// application and to global monitors otherwise; key and modifier events reach a global monitor only when the
/// process was trusted when the monitor was added.
class SimEventMonitors final : public platform::EventMonitors {
public:
    using EventType = platform::EventType;

    Handle addLocalMonitor(platform::EventMask mask, Handler handler) override;
    Handle addGlobalMonitor(platform::EventMask mask, Handler handler) override;
    void removeMonitor(Handle handle) override;
    QPointF pointerLocation() const override { return m_pointer; }
    std::uint64_t modifierFlags() const override { return m_flags; }
    bool isTrustedForAccessibility() const override { return m_trusted; }
    bool canWatchPointer() const override { return true; }

    /// Moves the pointer; monitors see a pointer-moved event.
    void movePointer(const QPointF& location);
    /// Moves the pointer with a button held; monitors see the dragged event of that button (the type given).
    void dragPointer(const QPointF& location, EventType dragged = EventType::leftMouseDragged);
    /// Places the pointer without any event, as the system does when it warps the pointer.
    void warpPointer(const QPointF& location) { m_pointer = location; }
    /// Changes the modifier flags held; monitors see a flags-changed event.
    void setModifierFlags(std::uint64_t flags);
    /// Presses the left (or right) mouse button where the pointer is.
    void click(bool right = false);
    void pressKey(int keyCode);
    void setTrusted(bool trusted) { m_trusted = trusted; }
    /// Whether this program is the active application (its own monitors then receive the events).
    void setProgramActive(bool active) { m_programActive = active; }

    /// How many monitors of the scope watch the event type now.
    int monitorCount(EventType type, bool global) const;
    /// How many monitors were ever added.
    int monitorsAdded() const { return m_table.added(); }

private:
    void deliver(const platform::InputEvent& event);

    platform::MonitorTable m_table;
    QPointF m_pointer{720, 450};
    std::uint64_t m_flags = 0;
    bool m_trusted = true;
    bool m_programActive = false;
};

} // namespace tessavane::sim
