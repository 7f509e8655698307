#include "X11InputWatcher.h"

#include "X11Connection.h"

#include <QTimer>

#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace tessavane::desktop {

namespace {

// How often the position is read again while the pointer keeps moving: a little more than a 120 Hz display's frame.
constexpr int kFollowIntervalMs = 8;

void setMaskBit(unsigned char* mask, int event) {
    mask[event >> 3] = static_cast<unsigned char>(mask[event >> 3] | (1 << (event & 7)));
}

bool maskBit(const unsigned char* mask, int length, int bit) {
    return bit < length * 8 && (mask[bit >> 3] & (1 << (bit & 7))) != 0;
}

// Whether a raw motion event moves the device along x or y (valuators 0 and 1); a scroll moves other valuators only.
// Pinned at a screen edge the pointer stays where it is while these still change.
bool movesAlongXOrY(const XIRawEvent& event) {
    const double* value = event.raw_values;
    for (int axis = 0; axis < 2; ++axis) {
        if (!maskBit(event.valuators.mask, event.valuators.mask_len, axis))
            continue;
        if (*value != 0)
            return true;
        ++value;
    }
    return false;
}

// The button a move drags with: the left before the right before any other. The wheel's buttons (4–7) are never held.
std::optional<X11InputWatcher::Button> heldButton(const XIButtonState& state) {
    if (maskBit(state.mask, state.mask_len, Button1))
        return X11InputWatcher::Button::left;
    if (maskBit(state.mask, state.mask_len, Button3))
        return X11InputWatcher::Button::right;
    for (int button = Button2; button < state.mask_len * 8; ++button)
        if (button != Button3 && (button < 4 || button > 7) && maskBit(state.mask, state.mask_len, button))
            return X11InputWatcher::Button::other;
    return std::nullopt;
}

int clientPointer(Display* display) {
    int device = 0;
    if (XIGetClientPointer(display, 0, &device))
        return device;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllMasterDevices, &count);
    for (int i = 0; i < count && device == 0; ++i)
        if (devices[i].use == XIMasterPointer)
            device = devices[i].deviceid;
    if (devices)
        XIFreeDeviceInfo(devices);
    return device;
}

} // namespace

X11InputWatcher::X11InputWatcher(X11Connection& connection, Listeners listeners)
    : m_connection(connection)
    , m_listeners(std::move(listeners))
    , m_timer(std::make_unique<QTimer>()) {
    m_timer->setInterval(kFollowIntervalMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { tick(); });
    if (!connection.isOpen())
        return;
    Display* display = connection.display();
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &eventBase, &errorBase))
        return;
    // Version 2.2 delivers raw events to the root window even while another client grabs the pointer.
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || major * 100 + minor < 202)
        return;
    m_pointerDevice = clientPointer(display);
    if (m_pointerDevice == 0)
        return;
    m_opcode = opcode;
    m_events = connection.addEventListener([this](XEvent& event) { handle(event); });
    m_batches = connection.addBatchListener([this] { endOfBatch(); });
}

X11InputWatcher::~X11InputWatcher() {
    m_wantMoves = false;
    m_wantButtons = false;
    m_wantKeys = false;
    select();
}

bool X11InputWatcher::isAvailable() const {
    return m_opcode >= 0 && m_connection.isOpen();
}

void X11InputWatcher::watch(bool moves, bool buttons, bool keys) {
    if (!isAvailable())
        return;
    m_wantKeys = keys;
    if (!keys)
        m_pendingKeys.clear();
    const bool startsMoves = moves && !m_wantMoves;
    m_wantMoves = moves;
    m_wantButtons = buttons;
    if (!moves) {
        m_timer->stop();
        m_motionPending = false;
        m_deviceMoved = false;
    }
    if (!buttons)
        m_pendingPresses.clear();
    select();
    // The first move is told apart from where the pointer was when watching began.
    if (startsMoves) {
        readPosition();
        m_reported = m_position;
    }
}

QPointF X11InputWatcher::position() {
    if (!(m_wantMoves && isAvailable()))
        readPosition();
    return m_position;
}

void X11InputWatcher::handle(XEvent& event) {
    if (event.type != GenericEvent || event.xcookie.extension != m_opcode || !event.xcookie.data)
        return;
    if (event.xcookie.evtype == XI_RawMotion) {
        ++m_activity.rawEvents;
        // Motion already on its way when it was muted changes nothing: the timer is reading the position anyway.
        if (m_wantMoves && !m_timer->isActive()) {
            m_motionPending = true;
            if (movesAlongXOrY(*static_cast<const XIRawEvent*>(event.xcookie.data)))
                m_deviceMoved = true;
        }
    } else if (event.xcookie.evtype == XI_RawButtonPress) {
        ++m_activity.rawEvents;
        if (!m_wantButtons)
            return;
        // Wheel steps (4–7) and the extra buttons are not presses the program watches.
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        if (raw->detail == Button1)
            m_pendingPresses.push_back({Button::left, raw->time});
        else if (raw->detail == Button3)
            m_pendingPresses.push_back({Button::right, raw->time});
    } else if (event.xcookie.evtype == XI_RawKeyPress) {
        ++m_activity.rawEvents;
        if (m_wantKeys)
            m_pendingKeys.push_back(static_cast<const XIRawEvent*>(event.xcookie.data)->detail);
    }
}

void X11InputWatcher::endOfBatch() {
    for (const int key : std::exchange(m_pendingKeys, {}))
        if (m_listeners.keyPressed)
            m_listeners.keyPressed(key);
    if (!m_motionPending && m_pendingPresses.empty())
        return;
    // One read serves every event of the batch.
    readPosition();
    const bool motion = std::exchange(m_motionPending, false);
    const bool deviceMoved = std::exchange(m_deviceMoved, false);
    const std::vector<Press> presses = std::exchange(m_pendingPresses, {});
    const QPointF position = m_position;
    if (motion) {
        follow();
        reportMove(deviceMoved);
    }
    for (const Press& press : presses)
        if (m_listeners.pressed)
            m_listeners.pressed(press.button, position, press.time);
}

bool X11InputWatcher::isFollowing() const {
    return m_timer->isActive();
}

void X11InputWatcher::tick() {
    ++m_activity.timerTicks;
    if (!isAvailable()) {
        m_timer->stop();
        return;
    }
    if (!readPosition()) {
        // The pointer rests: wait for raw motion again. A move made between the last read and the new selection
        // sends no event, so the position is read once more after selecting (the server answers in order).
        stopFollowing();
        if (readPosition())
            follow();
    }
    reportMove();
}

void X11InputWatcher::reportMove(bool pushed) {
    // Compared with the last position reported, not the last one read: a read for a press or for `position()` must
    // not swallow a move.
    if (m_position == m_reported && !pushed)
        return;
    m_reported = m_position;
    if (m_listeners.moved)
        m_listeners.moved(m_position, m_held);
}

void X11InputWatcher::follow() {
    if (!m_wantMoves || m_timer->isActive())
        return;
    m_timer->start();
    select();
}

void X11InputWatcher::stopFollowing() {
    m_timer->stop();
    select();
}

void X11InputWatcher::select() {
    if (!isAvailable())
        return;
    const bool motion = m_wantMoves && !m_timer->isActive();
    const bool buttons = m_wantButtons;
    const bool keys = m_wantKeys;
    if (motion == m_motionSelected && buttons == m_buttonsSelected && keys == m_keysSelected)
        return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (motion)
        setMaskBit(bits, XI_RawMotion);
    if (buttons)
        setMaskBit(bits, XI_RawButtonPress);
    if (keys)
        setMaskBit(bits, XI_RawKeyPress);
    // An empty mask removes the selection.
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    Display* display = m_connection.display();
    XISelectEvents(display, m_connection.rootWindow(), &mask, 1);
    // Waits until the server has it: a click right after a monitor is added (the switcher's panel showing) would
    // otherwise be lost.
    XSync(display, False);
    m_motionSelected = motion;
    m_buttonsSelected = buttons;
    m_keysSelected = keys;
}

bool X11InputWatcher::readPosition() {
    if (!isAvailable())
        return false;
    ++m_activity.positionReads;
    Display* display = m_connection.display();
    const unsigned long errorsBefore = m_connection.errorCount();
    Window root = 0;
    Window child = 0;
    double rootX = 0;
    double rootY = 0;
    double windowX = 0;
    double windowY = 0;
    XIButtonState buttons{};
    XIModifierState modifiers{};
    XIGroupState group{};
    const bool ok = XIQueryPointer(display, m_pointerDevice, m_connection.rootWindow(), &root, &child, &rootX, &rootY,
                                   &windowX, &windowY, &buttons, &modifiers, &group);
    if (ok)
        m_held = heldButton(buttons);
    if (buttons.mask)
        XFree(buttons.mask);
    if (!ok) {
        // The master pointer may have been removed; the client pointer serves from now on.
        if (m_connection.errorCount() != errorsBefore && m_connection.isOpen())
            m_pointerDevice = clientPointer(display);
        return false;
    }
    const QPointF position(rootX, rootY);
    if (position == m_position)
        return false;
    m_position = position;
    return true;
}

} // namespace tessavane::desktop
