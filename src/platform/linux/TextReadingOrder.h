#pragma once

#include "plugins/FoundTextLine.h"

#include <QStringList>

#include <vector>

namespace tessavane::desktop {

/// The texts of the lines the engine found, in reading order. Lines are never cut or split: the order is one of whole
/// lines, kept together by the text block the engine put them in. Blocks are read as a page is: cut apart where a
/// gap runs through them all, first between columns, left before right, else between rows, top before bottom, and
/// again within each part; blocks that no gap separates go top to bottom. A block's own lines keep the engine's order.
/// Blocks that share a column and a row hold parts of the same lines (the engine may put the first words of some lines
/// of a column in a narrow block of their own): they are read as one block, row by row, each row's parts joined left
/// to right into one line. Blank lines are dropped.
QStringList inReadingOrder(const std::vector<FoundTextLine>& lines);

} // namespace tessavane::desktop
