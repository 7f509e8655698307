#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

namespace tessavane::ui {

/// The program's icon in the desktop's tray, whose panel may be light or dark whatever the program's own appearance.
/// With the tray's foreground colour, the symbol is drawn in it, as the tray's other icons are; without one, in two
/// tones, a light symbol inside a dark outline, which reads on any panel. Holds sharp pictures for the usual tray
/// sizes (16 to 48 device-independent pixels).
QIcon trayIconPicture(const QString& symbolName, const std::optional<QColor>& trayForeground,
                      qreal devicePixelRatio = 1.0);

/// One size of that picture: `size` device-independent pixels square.
QPixmap trayIconPixmap(const QString& symbolName, const std::optional<QColor>& trayForeground, int size,
                       qreal devicePixelRatio = 1.0);

} // namespace tessavane::ui
