#pragma once

#include "PositionColors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessavane::ui {

/// The column both position screens are laid out in: the standard margin, 25 more on the leading edge and 10 more
/// at the bottom, 8 between items.
inline QVBoxLayout* makePositionScreenColumn(QWidget* screen) {
    auto* column = new QVBoxLayout(screen);
    constexpr int standard = 16;
    column->setContentsMargins(standard + 25, standard, standard, standard + 10);
    column->setSpacing(8);
    return column;
}

/// The screen's title, large and bold.
inline QLabel* makePositionScreenTitle(const QString& text, QWidget* screen) {
    auto* title = new QLabel(text, screen);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.35);
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    return title;
}

/// The line under the title, smaller and in the secondary colour, with 10 points below it.
inline QLabel* makePositionScreenSubtitle(const QString& text, QWidget* screen) {
    auto* subtitle = new QLabel(text, screen);
    QFont font = subtitle->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    subtitle->setFont(font);
    subtitle->setWordWrap(true);
    subtitle->setContentsMargins(0, 0, 0, 10);
    return subtitle;
}

/// Gives the subtitle the secondary colour of the screen's palette (again after each palette change).
inline void colourPositionScreenSubtitle(QLabel* subtitle, const QPalette& screenPalette) {
    QPalette palette = subtitle->palette();
    palette.setColor(QPalette::WindowText, secondaryTextColor(screenPalette));
    subtitle->setPalette(palette);
}

} // namespace tessavane::ui
