/*
 * Follows which application is active on the X desktop and describes it from the properties of its
 * window. The constructor selects property changes on the root window, and each change of
 * _NET_ACTIVE_WINDOW leads to `activeWindowChanged`, which reads the window again, resolves it to
 * an application and calls the observer only when the result differs from `m_announced`.
 * `activeWindowFrame` and `applicationOfWindow` answer direct questions about a window that
 * belongs to another client, so they run under an error trap and return nothing when a request
 * failed.
 */
#include "X11ActiveWindowWatcher.h"

#include "X11Connection.h"
#include "X11ErrorTrap.h"
#include "X11WindowProperty.h"

#include <QByteArray>
#include <QFileInfo>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {
namespace {

// 4096 units of 32 bits is far more than any identifier the program reads.
constexpr long kPropertyLength = 4096;

std::optional<X11WindowProperty> readProperty(Display* display, Window window, Atom name) {
    return X11WindowProperty::read(display, window, name, kPropertyLength);
}

// Returns an empty string for a property that is unset or not made of 8-bit items, so callers test
// only for emptiness.
QString textProperty(Display* display, Window window, Atom name) {
    const auto property = readProperty(display, window, name);
    if (!property || property->format != 8)
        return {};
    // A text may end in a zero byte.
    const qsizetype end = property->bytes.indexOf('\0');
    // `indexOf` gives -1 when there is no zero byte and the whole value is used; "editor\0" gives
    // 6 and keeps the first six bytes.
    return QString::fromUtf8(end < 0 ? property->bytes : property->bytes.left(end)).trimmed();
}

} // namespace

X11ActiveWindowWatcher::X11ActiveWindowWatcher(X11Connection& connection, Observer onChange)
    : m_connection(connection)
    , m_onChange(std::move(onChange)) {
    if (!m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    const Window root = m_connection.rootWindow();
    // Selecting replaces this connection's mask on the root window, so what others selected is kept.
    XWindowAttributes attributes{};
    // `your_event_mask` is the mask of this connection alone, not of other clients. If the
    // attributes cannot be read, only property changes are selected.
    const long mask = XGetWindowAttributes(display, root, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(display, root, mask | PropertyChangeMask);
    const Atom activeWindow = atom("_NET_ACTIVE_WINDOW");
    m_listening = m_connection.addEventListener([this, root, activeWindow](XEvent& event) {
        if (event.type == PropertyNotify && event.xproperty.window == root && event.xproperty.atom == activeWindow)
            activeWindowChanged();
    });
    // The application active at the start is recorded without a call to the observer. It is read
    // after the events are selected, so a switch in between still arrives as an event.
    m_announced = activeApplication();
}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher() = default;

// False makes the server create the atom when it does not exist yet, so a name no other client
// uses still gives a valid atom.
unsigned long X11ActiveWindowWatcher::atom(const char* name) {
    return XInternAtom(m_connection.display(), name, False);
}

// The comparison is between applications, not windows, so a switch between windows that resolve to
// equal values is not announced. Losing the active window is a change too and passes an empty
// optional. `m_announced` is set before the observer runs, so a nested call compares with the new
// value.
void X11ActiveWindowWatcher::activeWindowChanged() {
    auto application = activeApplication();
    if (application == m_announced)
        return;
    m_announced = application;
    if (m_onChange)
        m_onChange(application);
}

// None covers a closed connection, an unset or malformed property, and a window manager that
// reports no active window by writing zero.
unsigned long X11ActiveWindowWatcher::activeWindow() {
    if (!m_connection.isOpen())
        return None;
    const auto active = readProperty(m_connection.display(), m_connection.rootWindow(), atom("_NET_ACTIVE_WINDOW"));
    if (!active || active->format != 32 || active->numbers.empty())
        return None;
    return active->numbers.front();
}

std::optional<platform::RunningApplication> X11ActiveWindowWatcher::activeApplication() {
    const unsigned long window = activeWindow();
    if (window == None)
        return std::nullopt;
    return applicationOfWindow(window);
}

std::optional<QRect> X11ActiveWindowWatcher::activeWindowFrame() {
    const Window window = activeWindow();
    if (window == None)
        return std::nullopt;
    Display* display = m_connection.display();
    const Window root = m_connection.rootWindow();
    // A window may vanish between being named active and being read: its requests' errors are counted, not fatal.
    X11ErrorTrap trap(m_connection);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    // A window manager reparents its clients into frames, so the position is asked relative to the root window.
    int x = 0;
    int y = 0;
    Window child = None;
    // The point 0, 0 is the top left corner inside the client's border, so x and y place the
    // client area; the decorations are added afterwards.
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return std::nullopt;
    // For a client of 800 by 600 at (100, 130) with extents 1, 1, 30, 1, the frame becomes 802 by
    // 631 at (99, 100). Without usable extents the client area itself is returned.
    QRect frame(x, y, attributes.width, attributes.height);
    // Left, right, top and bottom widths of the decorations the window manager draws around the client.
    if (const auto extents = readProperty(display, window, atom("_NET_FRAME_EXTENTS"));
        extents && extents->format == 32 && extents->numbers.size() == 4)
        frame.adjust(-static_cast<int>(extents->numbers[0]), -static_cast<int>(extents->numbers[2]),
                     static_cast<int>(extents->numbers[1]), static_cast<int>(extents->numbers[3]));
    // Asked after the last request, so a failure in any of them drops the whole frame instead of
    // returning one without its decorations.
    if (trap.failed())
        return std::nullopt;
    return frame;
}

std::optional<platform::RunningApplication> X11ActiveWindowWatcher::applicationOfWindow(unsigned long window) {
    if (!m_connection.isOpen() || window == None)
        return std::nullopt;
    Display* display = m_connection.display();
    // A window may vanish between being named active and being read: its requests' errors are counted, not fatal.
    X11ErrorTrap trap(m_connection);

    // Zero stands for an unknown process and also suppresses the lookup of the executable below.
    qint64 pid = 0;
    if (const auto property = readProperty(display, window, atom("_NET_WM_PID"));
        property && property->format == 32 && !property->numbers.empty())
        pid = static_cast<qint64>(property->numbers.front());
    const QString gtkId = textProperty(display, window, atom("_GTK_APPLICATION_ID"));
    QString kdeFile = textProperty(display, window, atom("_KDE_NET_WM_DESKTOP_FILE"));
    QStringList windowClass;
    // Splitting "editor\0Editor\0" gives a trailing empty part, which is dropped and leaves two
    // names. If the instance is empty, the class is the only part left and still becomes
    // `className` through `value(0)`.
    if (const auto property = readProperty(display, window, XA_WM_CLASS); property && property->format == 8)
        for (const QByteArray& part : property->bytes.split('\0'))
            if (!part.isEmpty())
                windowClass.append(QString::fromUtf8(part));
    if (trap.failed())
        return std::nullopt;

    // WM_CLASS is "instance\0class\0".
    const QString className = windowClass.size() > 1 ? windowClass[1] : windowClass.value(0);
    const QString executable = pid > 0 ? QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() : QString();

    // The lookups go from the ids the window states itself, to its class, to its executable. Each
    // later one runs only while no entry is found.
    const DesktopEntry* entry = m_entries.byId(gtkId);
    if (!entry && !kdeFile.isEmpty()) {
        // The property may hold an absolute path or an id. An id loses its ".desktop" ending of 8
        // characters: "org.example.Editor.desktop" is looked up as "org.example.Editor".
        if (kdeFile.startsWith(QLatin1Char('/')))
            entry = m_entries.byPath(kdeFile);
        else
            entry = m_entries.byId(kdeFile.endsWith(QLatin1String(".desktop")) ? kdeFile.chopped(8) : kdeFile);
    }
    if (!entry && !windowClass.isEmpty())
        entry = m_entries.byWindowClass(windowClass);
    if (!entry && !executable.isEmpty())
        entry = m_entries.byProgram(executable);

    platform::RunningApplication application;
    application.processIdentifier = pid;
    if (entry) {
        application.bundleIdentifier = entry->id;
        application.bundlePath = entry->path;
        application.localizedName = entry->name;
        return application;
    }
    // Without a desktop entry the class name serves as identifier and the executable as path;
    // either stays unset when unknown. The result is still returned, so a window with no usable
    // properties counts as an application with an empty name.
    if (!className.isEmpty())
        application.bundleIdentifier = className;
    if (!executable.isEmpty())
        application.bundlePath = executable;
    application.localizedName = !className.isEmpty() ? className : QFileInfo(executable).fileName();
    return application;
}

} // namespace tessavane::desktop
