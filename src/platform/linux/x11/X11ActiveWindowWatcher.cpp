#include "X11ActiveWindowWatcher.h"

#include "X11ClientMachine.h"
#include "X11Connection.h"
#include "X11ErrorTrap.h"
#include "X11ServerPids.h"
#include "X11WindowProperty.h"
#include "XcbReplies.h"
#include "platform/linux/proc/ProcDirectory.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <array>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {
namespace {

// The executable the kernel names for the process, its links resolved; empty when it cannot be read.
QString executableOf(qint64 pid) {
    const std::optional<QByteArray> target = ProcDirectory(pid).readLink("exe");
    return target ? QFile::decodeName(*target) : QString();
}

// 4096 units of 32 bits is far more than any identifier the program reads.
constexpr long kPropertyLength = 4096;

std::optional<X11WindowProperty> readProperty(Display* display, Window window, Atom name) {
    return X11WindowProperty::read(display, window, name, kPropertyLength);
}

// The atoms the watcher's own connection interns: the identifying properties, then the window types.
enum IdentityAtom : std::size_t {
    identityPid,
    identityGtkId,
    identityKdeFile,
    identityWindowType,
    identityFirstType
};

std::vector<const char*> identityAtomNames() {
    std::vector<const char*> names = {"_NET_WM_PID", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE",
                                      "_NET_WM_WINDOW_TYPE"};
    for (const char* type : X11ClientWindows::typeNames())
        names.push_back(type);
    return names;
}

// A property's value as text up to its first zero byte; empty for a number property or none.
QString identityText(const XcbReplies::Owned<xcb_get_property_reply_t>& reply) {
    if (!reply || reply->format != 8)
        return {};
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
}

} // namespace

X11ActiveWindowWatcher::X11ActiveWindowWatcher(X11Connection& connection, Observer onChange)
    : m_connection(connection)
    , m_onChange(std::move(onChange))
    , m_identities(nullptr, identityAtomNames()) {
    if (!m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    const Window root = m_connection.rootWindow();
    // Selecting replaces this connection's mask on the root window, so what others selected is kept.
    XWindowAttributes attributes{};
    const long mask = XGetWindowAttributes(display, root, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(display, root, mask | PropertyChangeMask);
    const Atom activeWindow = atom("_NET_ACTIVE_WINDOW");
    m_listening = m_connection.addEventListener([this, root, activeWindow](XEvent& event) {
        if (event.type == PropertyNotify && event.xproperty.window == root && event.xproperty.atom == activeWindow)
            activeWindowChanged();
    });
    m_announced = activeApplication();
}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher() = default;

unsigned long X11ActiveWindowWatcher::atom(const char* name) {
    return XInternAtom(m_connection.display(), name, False);
}

void X11ActiveWindowWatcher::activeWindowChanged() {
    auto application = activeApplication();
    if (application == m_announced)
        return;
    m_announced = application;
    if (m_onChange)
        m_onChange(application);
}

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
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return std::nullopt;
    QRect frame(x, y, attributes.width, attributes.height);
    // Left, right, top and bottom widths of the decorations the window manager draws around the client.
    if (const auto extents = readProperty(display, window, atom("_NET_FRAME_EXTENTS"));
        extents && extents->format == 32 && extents->numbers.size() == 4)
        frame.adjust(-static_cast<int>(extents->numbers[0]), -static_cast<int>(extents->numbers[2]),
                     static_cast<int>(extents->numbers[1]), static_cast<int>(extents->numbers[3]));
    if (trap.failed())
        return std::nullopt;
    return frame;
}

std::optional<platform::RunningApplication> X11ActiveWindowWatcher::applicationOfWindow(unsigned long window) {
    auto owner = ownersOfWindows({window}).front();
    return owner ? std::optional(std::move(owner->application)) : std::nullopt;
}

std::vector<std::optional<X11ActiveWindowWatcher::WindowOwner>>
X11ActiveWindowWatcher::ownersOfWindows(const std::vector<unsigned long>& windows) {
    std::vector<std::optional<WindowOwner>> owners(windows.size());
    if (!m_connection.isOpen() || !m_identities.isOpen())
        return owners;
    xcb_connection_t* connection = m_identities.connection();
    std::vector<unsigned long> typeAtoms;
    const std::size_t typeCount = X11ClientWindows::typeNames().size();
    for (std::size_t type = 0; type < typeCount; ++type)
        typeAtoms.push_back(m_identities.atom(identityFirstType + type));
    // Every window's properties go out before the first answer is read.
    constexpr std::size_t asked = 7;
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size() * asked);
    for (const unsigned long window : windows) {
        const auto ask = [&](std::uint32_t name, std::uint32_t type) {
            cookies.push_back(
                xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), name, type, 0, kPropertyLength));
        };
        ask(m_identities.atom(identityPid), XCB_ATOM_CARDINAL);
        ask(m_identities.atom(identityGtkId), XCB_GET_PROPERTY_TYPE_ANY);
        ask(m_identities.atom(identityKdeFile), XCB_GET_PROPERTY_TYPE_ANY);
        ask(XCB_ATOM_WM_CLASS, XCB_GET_PROPERTY_TYPE_ANY);
        ask(m_identities.atom(identityWindowType), XCB_ATOM_ATOM);
        ask(XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
        ask(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING);
    }
    const DesktopEntries::Batch lookups(m_entries);
    std::vector<std::array<XcbReplies::Owned<xcb_get_property_reply_t>, asked>> read(windows.size());
    std::vector<bool> gone(windows.size(), false);
    for (std::size_t index = 0; index < windows.size(); ++index) {
        // Every reply is read, also of a window found gone (it vanished after being listed: it has no application).
        gone[index] = windows[index] == None;
        for (std::size_t property = 0; property < asked; ++property) {
            xcb_generic_error_t* error = nullptr;
            auto& reply = read[index][property];
            reply.reset(xcb_get_property_reply(connection, cookies[index * asked + property], &error));
            gone[index] = gone[index] || error != nullptr || !reply;
            std::free(error);
            if (reply && reply->type == XCB_NONE)
                reply.reset();
        }
    }
    // A window without `_NET_WM_PID` is the server's to tell, for all such windows at once.
    std::vector<std::vector<std::uint32_t>> pids(windows.size());
    std::vector<QByteArray> machines(windows.size());
    for (std::size_t index = 0; index < windows.size(); ++index) {
        pids[index] = XcbReplies::numbers(read[index][0]);
        machines[index] = XcbReplies::bytes(read[index][6]);
    }
    x11client::addServerPids(connection, {windows.begin(), windows.end()}, machines, pids);
    for (std::size_t index = 0; index < windows.size(); ++index) {
        if (gone[index])
            continue;
        const auto& replies = read[index];
        WindowIdentity identity;
        // Another machine's client names a process of that machine: here it has none.
        identity.pid = x11client::localPid(pids[index], machines[index]);
        identity.gtkId = identityText(replies[1]);
        identity.kdeFile = identityText(replies[2]);
        if (replies[3] && replies[3]->format == 8) {
            const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(replies[3].get())),
                                   xcb_get_property_value_length(replies[3].get()));
            for (const QByteArray& part : bytes.split('\0'))
                if (!part.isEmpty())
                    identity.windowClass.append(QString::fromUtf8(part));
        }
        const auto types = XcbReplies::numbers(replies[4]);
        const auto transientFor = XcbReplies::numbers(replies[5]);
        owners[index] = WindowOwner{
            applicationOf(identity),
            X11ClientWindows::kindOfTypes({types.begin(), types.end()}, typeAtoms,
                                          !transientFor.empty() && transientFor.front() != XCB_WINDOW_NONE)};
    }
    return owners;
}

platform::RunningApplication X11ActiveWindowWatcher::applicationOf(const WindowIdentity& identity) {
    const auto& [pid, gtkId, kdeFile, windowClass] = identity;
    // WM_CLASS is "instance\0class\0".
    const QString className = windowClass.size() > 1 ? windowClass[1] : windowClass.value(0);

    const DesktopEntry* entry = m_entries.byId(gtkId);
    if (!entry && !kdeFile.isEmpty()) {
        if (kdeFile.startsWith(QLatin1Char('/')))
            entry = m_entries.byPath(kdeFile);
        else
            entry = m_entries.byId(kdeFile.endsWith(QLatin1String(".desktop")) ? kdeFile.chopped(8) : kdeFile);
    }
    if (!entry && !windowClass.isEmpty())
        entry = m_entries.byWindowClass(windowClass);
    // Most windows name their entry: the executable is read only for the others.
    const QString executable = entry ? QString() : executableOf(pid);
    if (!entry && !executable.isEmpty())
        entry = m_entries.byResolvedProgram(executable);

    platform::RunningApplication application;
    application.processIdentifier = pid;
    if (entry) {
        application.bundleIdentifier = entry->id;
        application.bundlePath = entry->path;
        application.localizedName = entry->name;
        return application;
    }
    if (!className.isEmpty())
        application.bundleIdentifier = className;
    if (!executable.isEmpty())
        application.bundlePath = executable;
    application.localizedName = !className.isEmpty() ? className : QFileInfo(executable).fileName();
    return application;
}

} // namespace tessavane::desktop
