#include "X11TrayColors.h"

#include "X11Connection.h"
#include "X11ErrorTrap.h"
#include "X11WindowProperty.h"

#include <QByteArray>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessavane::desktop {

X11TrayColors::X11TrayColors(std::function<void()> changed)
    : m_x11(std::make_unique<X11Connection>())
    , m_changed(std::move(changed)) {
    if (!m_x11->isOpen())
        return;
    Display* display = m_x11->display();
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(XDefaultScreen(display));
    m_selection = XInternAtom(display, selection.constData(), False);
    m_managerMessage = XInternAtom(display, "MANAGER", False);
    m_colors = XInternAtom(display, "_NET_SYSTEM_TRAY_COLORS", False);
    // A tray that starts announces itself on the root window.
    XSelectInput(display, m_x11->rootWindow(), StructureNotifyMask);
    m_events = m_x11->addEventListener([this](XEvent& event) {
        if (event.type == ClientMessage && event.xclient.message_type == m_managerMessage &&
            static_cast<unsigned long>(event.xclient.data.l[1]) == m_selection) {
            watchManager();
            m_changed();
        } else if (event.type == PropertyNotify && event.xproperty.window == m_manager &&
                   event.xproperty.atom == m_colors) {
            m_changed();
        } else if (event.type == DestroyNotify && event.xdestroywindow.window == m_manager) {
            m_manager = 0;
        }
    });
    watchManager();
    XFlush(display);
}

X11TrayColors::~X11TrayColors() = default;

void X11TrayColors::watchManager() {
    Display* display = m_x11->display();
    const Window manager = XGetSelectionOwner(display, m_selection);
    if (manager == m_manager)
        return;
    m_manager = manager;
    if (manager != None) {
        // The manager may already be gone; the trap keeps that from counting as anything but a missed window.
        X11ErrorTrap trap(*m_x11);
        XSelectInput(display, manager, PropertyChangeMask | StructureNotifyMask);
        if (trap.failed())
            m_manager = 0;
    }
}

std::optional<QColor> X11TrayColors::foreground() const {
    if (!m_x11->isOpen() || m_manager == 0)
        return std::nullopt;
    // Twelve cardinals: foreground, error, warning and success, each as red, green and blue of 16 bits.
    const auto property = X11WindowProperty::read(m_x11->display(), m_manager, m_colors, 12, XA_CARDINAL);
    if (!property || property->format != 32 || property->numbers.size() < 3)
        return std::nullopt;
    auto channel = [&](std::size_t index) { return static_cast<int>((property->numbers[index] & 0xFFFF) >> 8); };
    return QColor(channel(0), channel(1), channel(2));
}

} // namespace tessavane::desktop
