#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace tessavane::ui {

/// The project's own symbol pictures, by symbol name ("moon.fill"). Each is drawn in one colour, which is replaced
/// by the colour asked for, so a symbol reads on light and dark backgrounds alike.
class SymbolImages {
public:
    /// Whether the program ships a picture for the name.
    static bool has(const QString& name);
    /// The symbol drawn in the colour, `size` device-independent pixels square, sharp on the given pixel ratio;
    /// an empty pixmap for an unknown name. The same symbol asked again is the same pixmap (a copy sharing it). Main
    /// thread only.
    static QPixmap pixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio = 1.0);
    /// How many drawn symbols are kept for asking again; never more than a fixed few hundred.
    static qsizetype keptPixmapCount();
    /// One of the program's full-colour pictures ("VivirAruv", its icon) in its own colours, `size`
    /// device-independent pixels square; an empty pixmap for an unknown name.
    static QPixmap picture(const QString& name, int size, qreal devicePixelRatio = 1.0);
};

} // namespace tessavane::ui
