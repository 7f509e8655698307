#pragma once

#include <QFont>

namespace tessavane::ui {

/// The margin around the content of the program's sheets and dialogs.
inline constexpr int kSheetMargin = 16;
/// A sheet's title against the body text: 18 points against 13.
inline constexpr qreal kSheetTitleScale = 18.0 / 13.0;

/// The font at a multiple of its point size, bold or regular.
inline QFont scaledFont(QFont font, qreal factor, bool bold) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

} // namespace tessavane::ui
