#pragma once

#include "platform/api/ApplicationIcon.h"

#include <QImage>

#include <vector>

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
    /// The icon theme's generic picture of an application at the size; null without a theme that has one. Main thread
    /// only: it is looked up once per size.
    static QImage generic(int pixelSize);

private:
    QImage m_image;
};

} // namespace tessavane::desktop
