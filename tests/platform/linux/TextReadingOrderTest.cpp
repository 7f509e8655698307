#include "platform/linux/TextReadingOrder.h"

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

constexpr int kLineHeight = 30;
constexpr int kCharacterWidth = 14;

// A line of `text` whose first character stands at `left` on row `row`, one character's width per character.
FoundTextLine lineAt(int block, int left, int row, const QString& text) {
    return {text, QRect(left, 10 + row * kLineHeight, kCharacterWidth * static_cast<int>(text.size()), 24), block};
}

// The rows of three columns of text, 8 lines each.
QStringList columnLines(int column) {
    QStringList lines;
    for (int row = 0; row < 8; ++row)
        lines << QStringLiteral("column %1 line %2 of the window").arg(column + 1).arg(row + 1);
    return lines;
}

// Three windows side by side, where the engine put the first words of six lines of the middle column in a narrow
// block of their own, inside the column, numbered after it: ordered as blocks, those words came after the column as
// lines of their own. Each line comes whole, the columns from left to right.
TEST(TextReadingOrder, PartsOfAColumnsLinesInABlockOfTheirOwnComeBackWholeInTheirColumn) {
    constexpr int kColumnWidth = 500;
    std::vector<FoundTextLine> found;
    QStringList expected;
    for (int column = 0; column < 3; ++column) {
        const int left = column * (kColumnWidth + 40);
        const QStringList lines = columnLines(column);
        expected += lines;
        for (int row = 0; row < lines.size(); ++row) {
            if (column == 1 && row >= 1 && row < 7) {
                // "column" alone in block 3, the rest of the line after it in the column's block.
                found.push_back(lineAt(1, left + 7 * kCharacterWidth, row, lines[row].section(QLatin1Char(' '), 1)));
                found.push_back(lineAt(3, left, row, lines[row].section(QLatin1Char(' '), 0, 0)));
            } else {
                found.push_back(lineAt(column == 2 ? 2 : column, left, row, lines[row]));
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundTextLine& a, const FoundTextLine& b) { return a.block < b.block; });
    EXPECT_EQ(inReadingOrder(found), expected);
}

// Windows side by side stand on the same rows without sharing a column: their lines are never joined, and the left
// window's come first whatever order the engine found the windows in. A heading over both comes before them.
TEST(TextReadingOrder, ColumnsSideBySideAreReadWholeFromLeftToRightUnderTheirHeading) {
    std::vector<FoundTextLine> found;
    for (int row = 1; row < 8; ++row)
        found.push_back(lineAt(0, 560, row, columnLines(1)[row]));
    for (int row = 1; row < 8; ++row)
        found.push_back(lineAt(1, 0, row, columnLines(0)[row]));
    found.push_back(lineAt(2, 300, 0, QStringLiteral("A heading over both")));
    found.push_back(lineAt(2, 900, 9, QStringLiteral(" ")));
    const QStringList left = columnLines(0).mid(1);
    const QStringList right = columnLines(1).mid(1);
    EXPECT_EQ(inReadingOrder(found), QStringList{QStringLiteral("A heading over both")} + left + right);
}

} // namespace
} // namespace tessavane::desktop
