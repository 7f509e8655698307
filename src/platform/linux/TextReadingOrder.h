#pragma once

#include "plugins/FoundTextLine.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::desktop {

/// Reads the picture's `area` again as one uniform block of text, `covered` (windows in front of the area's window)
/// blanked out: the lines found there, their boxes in the picture, or nothing when it could not be read.
using ReadAreaAsOneBlock =
    std::function<std::optional<std::vector<FoundTextLine>>(const QRect& area, const std::vector<QRect>& covered)>;

/// The texts of the lines the engine found, in reading order. Blank lines are dropped.
///
/// `windows` are the frames of the windows the picture shows, in its pixels, the frontmost first (none when unknown);
/// a line belongs to the frontmost window holding its middle, and lines of different windows are never joined.
/// Within a window, blocks whose lines stand on the same rows (a similar height and a shared baseline, near each other,
/// not prose on both sides) on at least two rows, or a one-line block's row, are the cells of a table: they are read
/// as one, row by row, each row's cells joined from left to right with spaces. A line much taller than the window's
/// lines (the engine read a narrow column of a table as vertical text) is no row. Where `readTable` is given, each
/// table's area is read again as one block first (its rows come whole from the engine, the cells it misread as vertical
/// lines included), and what the engine found there before gives way to it.
///
/// The blocks (and tables) are read as a page is: cut apart where a gap runs through them all, first between
/// columns, left before right, else between rows, top before bottom, and again within each part; blocks that no gap
/// separates go top to bottom. A block's own lines keep the engine's order.
QStringList inReadingOrder(std::vector<FoundTextLine> lines, const std::vector<QRect>& windows = {},
                           const ReadAreaAsOneBlock& readTable = {});

} // namespace tessavane::desktop
