#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace tessavane::ui {

/// The switcher card's white at an opacity: its texts, edges and fills are all white over the dark card.
inline QColor switcherWhite(double opacity) {
    QColor color(Qt::white);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

/// The same for style sheets.
inline QString switcherWhiteCss(double opacity) {
    return QStringLiteral("rgba(255, 255, 255, %1)").arg(qRound(opacity * 255));
}

/// The card's fonts: the system font at a size and weight, figures in the monospaced design.
inline QFont switcherFont(QFont font, double points, QFont::Weight weight, bool monospaced = false) {
    if (monospaced)
        font.setFamily(QStringLiteral("monospace"));
    // The panel's geometry is in pixels, so its type is too: a point size would grow with the desktop's font
    // resolution and push the memory row past the panel's width.
    font.setPixelSize(qRound(points));
    font.setWeight(weight);
    return font;
}

} // namespace tessavane::ui
