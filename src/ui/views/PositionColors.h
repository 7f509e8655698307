#pragma once

#include <QColor>
#include <QPalette>

namespace tessavane::ui {

/// The appearance is dark when the palette's window colour is dark.
inline bool isDarkAppearance(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

/// Text of lesser weight: the window's text colour, half covered.
inline QColor secondaryTextColor(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.55);
    return color;
}

/// The orange of the warnings about the system's hot corners.
inline QColor warningOrange(const QPalette& palette) {
    return isDarkAppearance(palette) ? QColor(255, 159, 10) : QColor(255, 149, 0);
}

} // namespace tessavane::ui
