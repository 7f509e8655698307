/*
 * Detects a compositing manager by asking the X server who owns a per-screen selection.
 */
#include "X11Compositor.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace tessavane::desktop {

bool X11Compositor::isActive() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return true;
    // The default screen's number completes the name: screen 0 gives _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.constData(), False);
    return XGetSelectionOwner(display, selection) != None;
}

} // namespace tessavane::desktop
