/*
 * Turns what an X connection reports about pointer, buttons and keyboard into input events and
 * hands them to the registered monitors. The constructor wires listeners on the watcher and the
 * keyboard to private methods, which add modifier flags and a location and pass the event to the
 * monitor table. Adding or removing a monitor recomputes the union of wanted event types and tells
 * the watcher what to select. Positions arrive in root-window pixels and pass through toGlobal
 * before anyone sees them. In a Wayland session or without DISPLAY the three X objects stay null,
 * so the methods test for that before using them.
 */
#include "LinuxEventMonitors.h"

#include "LinuxSessionEnvironment.h"
#include "platform/linux/x11/GlobalCoordinates.h"
#include "platform/linux/x11/MacKeyCodes.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11Extensions.h"
#include "platform/linux/x11/X11InputWatcher.h"
#include "platform/linux/x11/X11Keyboard.h"

#include <QCursor>
#include <QScreen>

#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {

using platform::EventType;
using platform::InputEvent;

namespace {

// One selection serves all four types, because the same motion is a move or a drag depending only
// on the button held.
constexpr platform::EventMask kPointerMoves =
    platform::eventMask(EventType::mouseMoved) | platform::eventMask(EventType::leftMouseDragged) |
    platform::eventMask(EventType::rightMouseDragged) | platform::eventMask(EventType::otherMouseDragged);

// Motion with a button held is a drag, which a moved-monitor never sees.
EventType motionType(std::optional<X11InputWatcher::Button> held) {
    if (!held)
        return EventType::mouseMoved;
    switch (*held) {
    case X11InputWatcher::Button::left:
        return EventType::leftMouseDragged;
    case X11InputWatcher::Button::right:
        return EventType::rightMouseDragged;
    case X11InputWatcher::Button::other:
        break;
    }
    return EventType::otherMouseDragged;
}
constexpr platform::EventMask kPresses =
    platform::eventMask(EventType::leftMouseDown) | platform::eventMask(EventType::rightMouseDown);

} // namespace

LinuxEventMonitors::LinuxEventMonitors() {
    // Returning here leaves the connection, watcher and keyboard null and m_hasXTest false, so
    // queries fall back to Qt or to zero and no event is ever delivered.
    if (LinuxSessionEnvironment::isWaylandSession() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    m_connection = std::make_unique<X11Connection>();
    X11InputWatcher::Listeners listeners;
    // The listeners capture this, so the object must stay at its address for as long as the
    // watcher and the keyboard live; the class is not copyable.
    listeners.moved = [this](const QPointF& position, std::optional<X11InputWatcher::Button> held) {
        pointerMoved(position, motionType(held));
    };
    listeners.pressed = [this](X11InputWatcher::Button button, const QPointF& position, unsigned long time) {
        buttonPressed(button == X11InputWatcher::Button::right, position, time);
    };
    listeners.keyPressed = [this](int x11KeyCode) { keyPressed(x11KeyCode); };
    m_pointer = std::make_unique<X11InputWatcher>(*m_connection, std::move(listeners));
    // The event carries the flags passed to the callback instead of asking modifierFlags() for
    // them again.
    m_keyboard = std::make_unique<X11Keyboard>(*m_connection, [this](std::uint64_t flags) {
        deliver({EventType::flagsChanged, flags, pointerLocation(), 0});
    });
    // XTest is asked for once, and isOpen() comes first so that the display of a connection that
    // failed to open is never queried.
    m_hasXTest = m_connection->isOpen() && X11Extensions::hasXTest(m_connection->display());
}

// The watchers go before the connection they use.
LinuxEventMonitors::~LinuxEventMonitors() {
    m_keyboard.reset();
    m_pointer.reset();
}

platform::EventMonitors::Handle LinuxEventMonitors::add(platform::EventMask mask, bool global, Handler handler) {
    // Trust is read at the moment of adding and handed to the table with the monitor.
    const Handle handle = m_monitors.add(mask, global, isTrustedForAccessibility(), std::move(handler));
    updateSelection();
    return handle;
}

platform::EventMonitors::Handle LinuxEventMonitors::addLocalMonitor(platform::EventMask mask, Handler handler) {
    return add(mask, false, std::move(handler));
}

platform::EventMonitors::Handle LinuxEventMonitors::addGlobalMonitor(platform::EventMask mask, Handler handler) {
    return add(mask, true, std::move(handler));
}

void LinuxEventMonitors::removeMonitor(Handle handle) {
    if (m_monitors.remove(handle))
        updateSelection();
}

QPointF LinuxEventMonitors::pointerLocation() const {
    if (m_pointer && m_pointer->isAvailable())
        return toGlobal(m_pointer->position());
    // Without a connection of its own the program knows only what Qt knows (already in device-independent pixels).
    QScreen* primary = GlobalCoordinates::primaryScreen();
    // With no screen there is no height to flip against, so the origin is returned.
    if (!primary)
        return {};
    return GlobalCoordinates::fromTopDown(QPointF(QCursor::pos()), primary->geometry().height());
}

std::uint64_t LinuxEventMonitors::modifierFlags() const {
    return m_keyboard ? m_keyboard->modifierFlags() : 0;
}

bool LinuxEventMonitors::isTrustedForAccessibility() const {
    return m_hasXTest && canWatchPointer();
}

bool LinuxEventMonitors::canWatchPointer() const {
    return m_pointer && m_pointer->isAvailable();
}

LinuxEventMonitors::PointerActivity LinuxEventMonitors::pointerActivity() const {
    if (!m_pointer)
        return {};
    const auto& activity = m_pointer->activity();
    return {activity.rawEvents, activity.positionReads, activity.timerTicks, m_pointer->isFollowing()};
}

void LinuxEventMonitors::updateSelection() {
    if (!m_pointer)
        return;
    // Local monitors count here too: they are kept as if they could receive, only delivery skips them.
    const platform::EventMask wanted = m_monitors.wanted();
    // Each group is switched as a whole: a lone leftMouseDragged monitor makes the first argument
    // true and so selects plain moves as well. Modifier changes are not among the arguments, since
    // the keyboard object reports them whatever the monitors want.
    m_pointer->watch((wanted & kPointerMoves) != 0, (wanted & kPresses) != 0,
                     (wanted & platform::eventMask(EventType::keyDown)) != 0);
}

void LinuxEventMonitors::pointerMoved(const QPointF& rootPixels, EventType type) {
    deliver({type, modifierFlags(), toGlobal(rootPixels), 0});
}

void LinuxEventMonitors::buttonPressed(bool right, const QPointF& rootPixels, unsigned long time) {
    deliver(
        {right ? EventType::rightMouseDown : EventType::leftMouseDown, modifierFlags(), toGlobal(rootPixels), 0, time});
}

void LinuxEventMonitors::keyPressed(int x11KeyCode) {
    if (!m_connection || !m_connection->isOpen())
        return;
    // The key's unshifted symbol names it, whatever modifiers are held; the key itself is never written anywhere.
    const KeySym symbol = XkbKeycodeToKeysym(m_connection->display(), static_cast<KeyCode>(x11KeyCode), 0, 0);
    // A key whose symbol has no virtual key code produces no event.
    const auto keyCode = MacKeyCodes::keyCodeOf(static_cast<std::uint32_t>(symbol));
    if (!keyCode)
        return;
    deliver({EventType::keyDown, modifierFlags(), pointerLocation(), *keyCode});
}

// Global monitors already see this program's own windows, so in-application ones receive nothing: no event twice.
void LinuxEventMonitors::deliver(const InputEvent& event) {
    m_monitors.deliver(event, true);
}

QPointF LinuxEventMonitors::toGlobal(const QPointF& rootPixels) const {
    QScreen* primary = GlobalCoordinates::primaryScreen();
    const double ratio = primary ? primary->devicePixelRatio() : 1.0;
    // Height and ratio must match in unit. A primary screen gives a device-independent height
    // together with its pixel ratio, for instance 1080 and 2 on a screen 2160 pixels high; without
    // one, the X screen's height in pixels goes with a ratio of 1. With neither, the height stays
    // 0.
    double height = 0;
    if (primary)
        height = primary->geometry().height();
    else if (m_connection && m_connection->isOpen())
        height = XDisplayHeight(m_connection->display(), XDefaultScreen(m_connection->display()));
    return GlobalCoordinates::fromTopDown(rootPixels, height, ratio);
}

} // namespace tessavane::desktop
