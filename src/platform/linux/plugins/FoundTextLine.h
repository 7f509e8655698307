#pragma once

#include <QRect>
#include <QString>

namespace tessavane::desktop {

/// A line of text as the recognition engine found it: its text, its box in the picture, and the text block (a region
/// such as a column or a window) it found it in, numbered from 0 in the engine's order.
struct FoundTextLine {
    QString text;
    QRect box;
    int block = 0;
};

} // namespace tessavane::desktop
