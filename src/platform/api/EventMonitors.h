#pragma once

#include "ModifierFlags.h"

#include <QPointF>

#include <cstdint>
#include <functional>

namespace tessavane::platform {

/// The kinds of input event a monitor can watch. Motion while a button is held is a dragged event of that button
/// (the left before the right before any other), never a moved one. Pushing the pointer against a screen edge, where
/// it stays, is motion too: an event at the same location.
enum class EventType : std::uint32_t {
    mouseMoved,
    leftMouseDown,
    rightMouseDown,
    keyDown,
    flagsChanged,
    leftMouseDragged,
    rightMouseDragged,
    otherMouseDragged
};

/// A set of event types.
using EventMask = std::uint32_t;
constexpr EventMask eventMask(EventType type) {
    return EventMask{1} << static_cast<std::uint32_t>(type);
}

/// One input event as a monitor receives it.
struct InputEvent {
    EventType type;
    /// The modifier flags held when the event happened.
    std::uint64_t modifierFlags = 0;
    /// The pointer location, in global bottom-left coordinates.
    QPointF location;
    /// The virtual key code of a key event.
    int keyCode = 0;
    /// The window server's time of the event in milliseconds (it wraps around); 0 where the desktop gives none.
    std::uint64_t time = 0;
};

/// Watching the user's input across the desktop.
class EventMonitors {
public:
    using Handler = std::function<void(const InputEvent&)>;
    using Handle = std::uint64_t;
    virtual ~EventMonitors() = default;

    /// Watches events sent to this program's own windows. Handlers run on the main thread.
    virtual Handle addLocalMonitor(EventMask mask, Handler handler) = 0;

    /// Watches events sent to other programs. Key and modifier events reach a global monitor only when the process
    /// was trusted for accessibility when the monitor was added. Handlers run on the main thread.
    virtual Handle addGlobalMonitor(EventMask mask, Handler handler) = 0;

    /// Removes a monitor; an unknown handle is ignored.
    virtual void removeMonitor(Handle handle) = 0;

    /// The pointer location now, in global bottom-left coordinates.
    virtual QPointF pointerLocation() const = 0;

    /// The modifier flags held now.
    virtual std::uint64_t modifierFlags() const = 0;

    /// Whether the process may watch keys and drive other programs.
    virtual bool isTrustedForAccessibility() const = 0;

    /// Whether the pointer can be watched at all on this desktop.
    virtual bool canWatchPointer() const = 0;
};

} // namespace tessavane::platform
