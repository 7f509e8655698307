#pragma once

// What the test's own connection can see of the screen, for waiting on it rather than on the clock.

#include <QColor>
#include <QPoint>
#include <QRect>

// Xlib's macros clash with other headers, so include this one last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::test {

/// The colour the screen shows at a root pixel (a 24-bit TrueColor screen, as the test servers have).
inline QColor screenPixel(Display* display, QPoint at) {
    XImage* image = XGetImage(display, XDefaultRootWindow(display), at.x(), at.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return QColor(static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                  static_cast<int>(pixel & 0xff));
}

/// Whether every pixel of the rectangle shows the colour (the root window's stipple never shows one colour across
/// two neighbouring pixels).
inline bool screenShows(Display* display, QRect area, QColor color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screenPixel(display, QPoint(x, y)) != color)
                return false;
    return true;
}

/// Whether another client holds both the keyboard and the pointer (an overlay that has taken the input).
inline bool inputIsGrabbed(Display* display) {
    const Window root = XDefaultRootWindow(display);
    const int keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (keyboard == GrabSuccess)
        XUngrabKeyboard(display, CurrentTime);
    const int pointer =
        XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (pointer == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return keyboard == AlreadyGrabbed && pointer == AlreadyGrabbed;
}

} // namespace tessavane::test
