#pragma once

#include "platform/api/ApplicationIcon.h"

#include <QImage>

#include <vector>

// Xlib's display, kept out of headers.
typedef struct _XDisplay Display;

namespace tessavane::desktop {

/// An application's icon on the Linux desktop: a square picture with its transparency.
class LinuxApplicationIcon final : public platform::ApplicationIcon {
public:
    explicit LinuxApplicationIcon(QImage image) : m_image(std::move(image)) {}
    int pixelSize() const override { return m_image.width(); }
    const QImage& image() const { return m_image; }

    /// The picture of the icon named by a desktop entry (a theme name or an absolute path) at the size; null when
    /// there is none.
    static QImage fromIconName(const QString& iconName, int pixelSize);
    /// The largest picture of a `_NET_WM_ICON` value (width, height, then ARGB pixels, repeated), scaled to the size;
    /// null when the value holds none.
    static QImage fromNetWmIcon(const std::vector<unsigned long>& values, int pixelSize);
    /// The picture of a window's `WM_HINTS` icon pixmap, cut out by its mask when it has one (0: none), scaled to the
    /// size; null when the pixmap cannot be read. A one-bit pixmap is drawn black on white.
    static QImage fromIconPixmap(Display* display, unsigned long pixmap, unsigned long mask, int pixelSize);
    /// The generic picture of an application at the size: the icon theme's, else one of the program's own, so that
    /// an application is never shown without a picture. Main thread only: it is made once per size.
    static QImage generic(int pixelSize);
    /// The program's own generic picture of an application: a window on a rounded tile.
    static QImage builtInGeneric(int pixelSize);

private:
    QImage m_image;
};

} // namespace tessavane::desktop
