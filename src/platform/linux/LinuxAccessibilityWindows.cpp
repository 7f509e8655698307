/*
 * Reads and steers other applications' X11 windows: an element's handle becomes an XID, whose
 * properties and geometry are read and about which requests go to the window manager. Geometry and
 * atom lists are read under an error trap, so a window that vanishes midway gives no value.
 * Requests are sent and flushed without waiting, so true means that one was sent, not that it was
 * carried out. Because a resize therefore shows only later, `setSize` records what it asked for
 * and `setPosition` consults that record. The connection behind it all is created at the first
 * use.
 */
#include "LinuxAccessibilityWindows.h"

#include "platform/api/EventMonitors.h"
#include "platform/linux/x11/GlobalCoordinates.h"
#include "platform/linux/x11/X11ClientWindows.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11ErrorTrap.h"
#include "platform/linux/x11/X11WindowProperty.h"
#include "platform/linux/x11/X11WindowRequests.h"

#include <QScreen>

#include <algorithm>
#include <cmath>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {

using platform::WindowElement;

LinuxAccessibilityWindows::LinuxAccessibilityWindows(const platform::EventMonitors& eventMonitors,
                                                     const char* displayName)
    : m_eventMonitors(eventMonitors) {
    // The name is copied, so the caller's buffer need not outlive the constructor; a null name
    // stays unset and is passed on as null by `x11()`.
    if (displayName)
        m_displayName = displayName;
}

// The connection object is created once and then kept, whether or not its display opened. Even
// `isOpen()` creates it, which is why the member is mutable.
X11Connection& LinuxAccessibilityWindows::x11() const {
    if (!m_x11)
        m_x11 = std::make_unique<X11Connection>(m_displayName ? m_displayName->c_str() : nullptr);
    return *m_x11;
}

// Defined here because the `unique_ptr` needs the complete X11Connection type to delete it, and
// the header only declares that type.
LinuxAccessibilityWindows::~LinuxAccessibilityWindows() = default;

bool LinuxAccessibilityWindows::isTrusted() const {
    return m_eventMonitors.isTrustedForAccessibility();
}

bool LinuxAccessibilityWindows::isOpen() const {
    return x11().isOpen();
}

// Out-of-range handles become None, which `exists`, `atomList` and `frameOf` turn away before
// asking the server. The check comes before the cast, as a negative handle would otherwise wrap to
// a huge unsigned number.
unsigned long LinuxAccessibilityWindows::windowOf(const WindowElement& element) const {
    // An XID has 29 bits; anything else names no window.
    return element.handle > 0 && element.handle <= 0x1FFFFFFF ? static_cast<unsigned long>(element.handle) : None;
}

// The trap must stand before the request: Xlib's default handler ends the program on an error such
// as BadWindow. The answer holds only for the moment, since the window's owner can destroy it
// right afterwards.
bool LinuxAccessibilityWindows::exists(unsigned long window) {
    if (!isOpen() || window == None)
        return false;
    X11ErrorTrap trap(x11());
    XWindowAttributes attributes{};
    const bool read = XGetWindowAttributes(x11().display(), window, &attributes) != 0;
    return !trap.failed() && read;
}

// Callers check `isOpen()` first, as this does not. The top-first order is kept, and `mainWindow`
// and `setFrontmost` rely on it.
std::vector<unsigned long> LinuxAccessibilityWindows::windowsOf(qint64 pid) {
    Display* display = x11().display();
    std::vector<unsigned long> windows;
    // A client that has just gone reads without a process and is left out; its error is only counted.
    for (const unsigned long window : X11ClientWindows::topFirst(display, x11().rootWindow()))
        if (X11ClientWindows::pidOf(display, window) == pid)
            windows.push_back(window);
    return windows;
}

// No value means that the window could not be read; an empty list means that it exists but has no
// such property in the expected format. `isMinimized` depends on this difference.
std::optional<std::vector<unsigned long>> LinuxAccessibilityWindows::atomList(unsigned long window, const char* name) {
    if (!isOpen() || window == None)
        return std::nullopt;
    Display* display = x11().display();
    X11ErrorTrap trap(x11());
    const auto property = X11WindowProperty::read(display, window, XInternAtom(display, name, False), 64, XA_ATOM);
    // Read only to learn whether the window exists, which a missing property alone would not tell.
    XWindowAttributes attributes{};
    const bool read = XGetWindowAttributes(display, window, &attributes) != 0;
    if (trap.failed() || !read)
        return std::nullopt;
    if (!property || property->format != 32)
        return std::vector<unsigned long>{};
    return property->numbers;
}

// The frame is the client's rectangle grown by the decorations. A client of 800x600 at (105, 130)
// with left 5, right 5, top 30 and bottom 5 gives a frame at (100, 100) of 810x635. Without usable
// extents the widths stay 0 and the frame equals the client.
std::optional<LinuxAccessibilityWindows::Frame> LinuxAccessibilityWindows::frameOf(unsigned long window) {
    if (!isOpen() || window == None)
        return std::nullopt;
    Display* display = x11().display();
    X11ErrorTrap trap(x11());
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    // A window manager reparents its clients into frames, so the position is asked relative to the root window.
    int x = 0;
    int y = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, window, x11().rootWindow(), 0, 0, &x, &y, &child))
        return std::nullopt;
    Frame frame;
    // Left, right, top and bottom widths of the decorations the window manager draws around the client.
    if (const auto extents =
            X11WindowProperty::read(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 4, XA_CARDINAL);
        extents && extents->format == 32 && extents->numbers.size() == 4) {
        frame.left = static_cast<int>(extents->numbers[0]);
        frame.right = static_cast<int>(extents->numbers[1]);
        frame.top = static_cast<int>(extents->numbers[2]);
        frame.bottom = static_cast<int>(extents->numbers[3]);
    }
    // An error in any of the requests above discards the whole result rather than returning a
    // partly read frame.
    if (trap.failed())
        return std::nullopt;
    frame.frame = QRect(x - frame.left, y - frame.top, attributes.width + frame.left + frame.right,
                        attributes.height + frame.top + frame.bottom);
    return frame;
}

double LinuxAccessibilityWindows::pixelRatio() {
    // The window list divides by the primary display's ratio; requests multiply by it.
    const QScreen* primary = GlobalCoordinates::primaryScreen();
    return primary ? primary->devicePixelRatio() : 1.0;
}

// A process without windows gives an empty list; no value is left for a closed display or a pid
// that is not positive.
std::optional<std::vector<WindowElement>> LinuxAccessibilityWindows::windows(qint64 pid) {
    if (!isOpen() || pid <= 0)
        return std::nullopt;
    std::vector<WindowElement> elements;
    for (const unsigned long window : windowsOf(pid))
        elements.push_back({static_cast<qint64>(window)});
    return elements;
}

std::optional<WindowElement> LinuxAccessibilityWindows::focusedWindow(qint64 pid) {
    if (!isOpen() || pid <= 0)
        return std::nullopt;
    Display* display = x11().display();
    const auto active = X11WindowProperty::read(display, x11().rootWindow(),
                                                XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 1, XA_WINDOW);
    if (!active || active->format != 32 || active->numbers.empty() || active->numbers.front() == None)
        return std::nullopt;
    const unsigned long window = active->numbers.front();
    // The active window is a single one for the whole desktop, so it often belongs to another
    // process, which then counts as no focused window here.
    if (X11ClientWindows::pidOf(display, window) != pid)
        return std::nullopt;
    return WindowElement{static_cast<qint64>(window)};
}

// The walk runs from the top of the stack, so a dialog lying above the normal window is passed
// over.
std::optional<WindowElement> LinuxAccessibilityWindows::mainWindow(qint64 pid) {
    if (!isOpen() || pid <= 0)
        return std::nullopt;
    for (const unsigned long window : windowsOf(pid))
        if (X11ClientWindows::kindOf(x11().display(), window) == X11ClientWindows::Kind::normal)
            return WindowElement{static_cast<qint64>(window)};
    return std::nullopt;
}

// Only the handle's range is checked, without asking the server, so a window that has since closed
// still gets its number.
std::optional<qint64> LinuxAccessibilityWindows::windowNumber(const WindowElement& element) {
    const unsigned long window = windowOf(element);
    if (window == None)
        return std::nullopt;
    return static_cast<qint64>(window);
}

// A window that has no state list counts as not minimized; only an unreadable one gives no value.
std::optional<bool> LinuxAccessibilityWindows::isMinimized(const WindowElement& element) {
    const auto states = atomList(windowOf(element), "_NET_WM_STATE");
    if (!states)
        return std::nullopt;
    const Atom hidden = XInternAtom(x11().display(), "_NET_WM_STATE_HIDDEN", False);
    return std::find(states->begin(), states->end(), hidden) != states->end();
}

std::optional<QString> LinuxAccessibilityWindows::role(const WindowElement& element) {
    if (!exists(windowOf(element)))
        return std::nullopt;
    return QStringLiteral("AXWindow");
}

std::optional<QString> LinuxAccessibilityWindows::subrole(const WindowElement& element) {
    const unsigned long window = windowOf(element);
    if (!exists(window))
        return std::nullopt;
    // The window can vanish between `exists` and this read, so the kind is trusted only if no
    // error came in between.
    X11ErrorTrap trap(x11());
    const X11ClientWindows::Kind kind = X11ClientWindows::kindOf(x11().display(), window);
    if (trap.failed())
        return std::nullopt;
    switch (kind) {
    case X11ClientWindows::Kind::normal:
        return QStringLiteral("AXStandardWindow");
    case X11ClientWindows::Kind::dialog:
        return QStringLiteral("AXDialog");
    case X11ClientWindows::Kind::utility:
        return QStringLiteral("AXFloatingWindow");
    case X11ClientWindows::Kind::other:
        break;
    }
    return QStringLiteral("AXUnknown");
}

// Both directions are needed: a window that may be maximized only vertically has no zoom button. A
// window without the property has none either.
bool LinuxAccessibilityWindows::hasZoomButton(const WindowElement& element) {
    const auto actions = atomList(windowOf(element), "_NET_WM_ALLOWED_ACTIONS");
    if (!actions)
        return false;
    Display* display = x11().display();
    const auto allows = [&](const char* action) {
        return std::find(actions->begin(), actions->end(), XInternAtom(display, action, False)) != actions->end();
    };
    return allows("_NET_WM_ACTION_MAXIMIZE_HORZ") && allows("_NET_WM_ACTION_MAXIMIZE_VERT");
}

bool LinuxAccessibilityWindows::hasCloseButton(const WindowElement& element) {
    const auto actions = atomList(windowOf(element), "_NET_WM_ALLOWED_ACTIONS");
    if (!actions)
        return false;
    const Atom close = XInternAtom(x11().display(), "_NET_WM_ACTION_CLOSE", False);
    return std::find(actions->begin(), actions->end(), close) != actions->end();
}

bool LinuxAccessibilityWindows::setPosition(const WindowElement& element, QPointF position) {
    const unsigned long window = windowOf(element);
    const auto frame = frameOf(window);
    if (!frame)
        return false;
    // Takes the decorations off again, because the request carries the client's size and not the
    // frame's.
    const QSize client(frame->frame.width() - frame->left - frame->right,
                       frame->frame.height() - frame->top - frame->bottom);
    QSize size = client;
    // Suppose the client is 800x600 and 1000x700 was just asked for. While it still measures
    // 800x600, the move carries 1000x700; sending 800x600 would cancel the resize. Once it
    // measures anything else, the window manager has answered, so the record is dropped and the
    // current size is sent.
    if (const auto asked = m_askedSizes.find(window); asked != m_askedSizes.end()) {
        // Still the size it had when asked: the window manager has yet to give the one asked for.
        if (client == asked->second.before)
            size = asked->second.asked;
        else
            m_askedSizes.erase(asked);
    }
    const double ratio = pixelRatio();
    X11WindowRequests::move(x11().display(), x11().rootWindow(), window,
                            static_cast<int>(std::lround(position.x() * ratio)),
                            static_cast<int>(std::lround(position.y() * ratio)), size.width(), size.height());
    // Xlib buffers requests, so without the flush this one could wait until some later call
    // empties the buffer.
    XFlush(x11().display());
    return true;
}

bool LinuxAccessibilityWindows::setSize(const WindowElement& element, QSizeF size) {
    const unsigned long window = windowOf(element);
    const auto frame = frameOf(window);
    if (!frame)
        return false;
    // The requested size covers the frame, so scaling comes first and the decorations, already in
    // pixels, come off afterwards. At ratio 2, 400x300 with left 5, right 5, top 30 and bottom 5
    // gives a client of 790x565.
    const double ratio = pixelRatio();
    // The client cannot be smaller than one pixel, whatever the frame asked for.
    const int width = std::max(1, static_cast<int>(std::lround(size.width() * ratio)) - frame->left - frame->right);
    const int height = std::max(1, static_cast<int>(std::lround(size.height() * ratio)) - frame->top - frame->bottom);
    X11WindowRequests::resize(x11().display(), x11().rootWindow(), window, width, height);
    XFlush(x11().display());
    const QSize before(frame->frame.width() - frame->left - frame->right,
                       frame->frame.height() - frame->top - frame->bottom);
    // Asking for the size the client already has must also clear an older record. Otherwise, after
    // asking for 1000x700 and then for the present 800x600, the next move would bring 1000x700
    // back.
    if (before == QSize(width, height))
        m_askedSizes.erase(window);
    else
        m_askedSizes.insert_or_assign(window, AskedSize{QSize(width, height), before});
    return true;
}

// The shared path of `raise`, `setMain`, `setFocused` and `setFrontmost`. The existence check lets
// them report false for a window that has gone instead of sending a request about it.
bool LinuxAccessibilityWindows::activate(unsigned long window) {
    if (!exists(window))
        return false;
    X11WindowRequests::activate(x11().display(), x11().rootWindow(), window);
    XFlush(x11().display());
    return true;
}

bool LinuxAccessibilityWindows::raise(const WindowElement& element) {
    return activate(windowOf(element));
}

bool LinuxAccessibilityWindows::setMain(const WindowElement& element, bool main) {
    return main && activate(windowOf(element));
}

bool LinuxAccessibilityWindows::setFocused(const WindowElement& element, bool focused) {
    return focused && activate(windowOf(element));
}

// The present state is not looked at, so asking for the state the window already has still sends a
// request and returns true.
bool LinuxAccessibilityWindows::setMinimized(const WindowElement& element, bool minimized) {
    const unsigned long window = windowOf(element);
    if (!exists(window))
        return false;
    if (minimized)
        X11WindowRequests::iconify(x11().display(), window);
    else
        X11WindowRequests::deiconify(x11().display(), window);
    XFlush(x11().display());
    return true;
}

bool LinuxAccessibilityWindows::pressCloseButton(const WindowElement& element) {
    const unsigned long window = windowOf(element);
    if (!exists(window))
        return false;
    // This only asks for closing: the application may still prompt the user or keep the window
    // open.
    X11WindowRequests::close(x11().display(), x11().rootWindow(), window);
    XFlush(x11().display());
    return true;
}

bool LinuxAccessibilityWindows::setFrontmost(qint64 pid, bool frontmost) {
    if (!frontmost || !isOpen() || pid <= 0)
        return false;
    // Takes the topmost window of whatever kind, so unlike `mainWindow` it can pick a dialog.
    const std::vector<unsigned long> windows = windowsOf(pid);
    return !windows.empty() && activate(windows.front());
}

} // namespace tessavane::desktop
