#include "platform/linux/TextReadingOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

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
// lines of their own. Each line comes whole, the columns from left to right; the windows keep the words from the
// lines of the windows beside on their rows.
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
    std::vector<QRect> windows;
    windows.reserve(3);
    for (int column = 0; column < 3; ++column)
        windows.emplace_back(column * (kColumnWidth + 40), 0, kColumnWidth, 300);
    EXPECT_EQ(inReadingOrder(found, windows), expected);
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

// A terminal's table row, its cells as the engine may find them: each cell a part of its own, in the column's block,
// 18 pixels high on rows 22 pixels apart from `top`, 10 pixels a character.
struct TableCell {
    int block;
    int column; // in characters
    QString text;
};

std::vector<FoundTextLine> tableRows(const std::vector<std::vector<TableCell>>& rows, int left = 0, int top = 100) {
    std::vector<FoundTextLine> found;
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (const TableCell& cell : rows[row])
            found.push_back({cell.text,
                             QRect(left + cell.column * 10, top + static_cast<int>(row) * 22,
                                   static_cast<int>(cell.text.size()) * 10, 18),
                             cell.block});
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundTextLine& a, const FoundTextLine& b) { return a.block < b.block; });
    return found;
}

const std::vector<std::vector<TableCell>> kDfRows = {
    {{0, 0, QStringLiteral("Filesystem")},
     {1, 16, QStringLiteral("Size")},
     {2, 22, QStringLiteral("Used")},
     {3, 28, QStringLiteral("Avail")},
     {4, 34, QStringLiteral("Use%")},
     {5, 39, QStringLiteral("Mounted on")}},
    {{0, 0, QStringLiteral("/dev/sda1")},
     {1, 16, QStringLiteral("916G")},
     {2, 22, QStringLiteral("404G")},
     {3, 28, QStringLiteral("466G")},
     {4, 34, QStringLiteral("47%")},
     {5, 39, QStringLiteral("/")}},
    {{0, 0, QStringLiteral("tmpfs")},
     {1, 16, QStringLiteral("3.2G")},
     {2, 22, QStringLiteral("2.1M")},
     {3, 28, QStringLiteral("3.2G")},
     {4, 34, QStringLiteral("1%")},
     {5, 39, QStringLiteral("/run")}},
    {{0, 0, QStringLiteral("/dev/sda2")},
     {1, 16, QStringLiteral("511M")},
     {2, 22, QStringLiteral("6.1M")},
     {3, 28, QStringLiteral("505M")},
     {4, 34, QStringLiteral("2%")},
     {5, 39, QStringLiteral("/boot/efi")}},
};
const QStringList kDfLines = {
    QStringLiteral("Filesystem Size Used Avail Use% Mounted on"), QStringLiteral("/dev/sda1 916G 404G 466G 47% /"),
    QStringLiteral("tmpfs 3.2G 2.1M 3.2G 1% /run"), QStringLiteral("/dev/sda2 511M 6.1M 505M 2% /boot/efi")};

// A table whose columns the engine put in blocks of their own, one cell a line: it comes back row by row, each row's
// cells from left to right. Beside it, in a window of its own, the same table: the
// rows of the two are never joined, though they stand on the same rows, and the left window's come first.
TEST(TextReadingOrder, ATablesColumnsInBlocksOfTheirOwnComeBackRowByRowWithinTheirWindow) {
    EXPECT_EQ(inReadingOrder(tableRows(kDfRows)), kDfLines);

    std::vector<FoundTextLine> found = tableRows(kDfRows, 700);
    for (FoundTextLine& line : tableRows(kDfRows, 0)) {
        line.block += 10;
        found.push_back(line);
    }
    const std::vector<QRect> windows = {QRect(0, 80, 600, 200), QRect(690, 80, 600, 200)};
    EXPECT_EQ(inReadingOrder(found, windows), kDfLines + kDfLines);
}

// The engine read a narrow column of numbers as a vertical line 9 pixels wide and 959 high beside the rows: it is no
// row, so the rows beside it are not joined into one, and the table's area is read again as one block, the column
// covered by the window in front of it left out; what the engine found there before gives way to what it reads.
TEST(TextReadingOrder, AColumnReadAsATallLineIsNoRowAndItsTableIsReadAgainAsOneBlock) {
    std::vector<std::vector<TableCell>> rows;
    QStringList wanted;
    for (int row = 0; row < 40; ++row) {
        rows.push_back({{0, 0, QStringLiteral("root")}, {1, 20, QStringLiteral("0.0 0.1 Ss 09:12 /sbin/init")}});
        wanted << QStringLiteral("root %1 0.0 0.1 Ss 09:12 /sbin/init").arg(row + 1);
    }
    std::vector<FoundTextLine> found = tableRows(rows, 0, 20);
    found.push_back({QStringLiteral("1 2 3 4 5 6 7 8 9"), QRect(120, 10, 9, 959), 2});
    EXPECT_EQ(inReadingOrder(found).size(), 41);

    const std::vector<QRect> windows = {QRect(900, 500, 300, 100), QRect(0, 0, 1920, 1080)};
    std::vector<QRect> askedAreas;
    const auto readAgain = [&](const QRect& area, const std::vector<QRect>& covered) {
        askedAreas.push_back(area);
        EXPECT_EQ(covered, std::vector<QRect>{});
        std::vector<FoundTextLine> rowsRead;
        rowsRead.reserve(static_cast<std::size_t>(wanted.size()));
        for (int row = 0; row < wanted.size(); ++row)
            rowsRead.push_back({wanted[row], QRect(0, 20 + row * 22, 500, 18), 0});
        return std::optional(rowsRead);
    };
    EXPECT_EQ(inReadingOrder(found, windows, readAgain), wanted);
    ASSERT_EQ(askedAreas.size(), 1U);
    EXPECT_TRUE(askedAreas[0].contains(QRect(120, 10, 9, 959)));
    EXPECT_TRUE(askedAreas[0].contains(QRect(0, 20, 470, 40 * 22)));
}

// A dialog's one-line block (405 × 28 at 754,536) over a terminal whose block has 18-pixel lines at 531 and 553: the
// dialog's line sits on neither row (another height, another baseline), so it stands alone, known windows or not;
// with a dialog of the terminal's own font, the windows alone keep it apart. A table read again in the terminal
// leaves the dialog out.
TEST(TextReadingOrder, ADialogsLineOverATerminalIsNeverJoinedToTheTerminalsRows) {
    const FoundTextLine above{QStringLiteral("drwxr-xr-x"), QRect(10, 531, 100, 18), 0};
    const FoundTextLine below{QStringLiteral("-rw-r--r--"), QRect(10, 553, 100, 18), 0};
    const FoundTextLine dialog{QStringLiteral("The backup disk is almost full"), QRect(754, 536, 405, 28), 1};
    const std::vector<QRect> windows = {QRect(740, 500, 430, 100), QRect(0, 0, 1920, 1080)};
    const QStringList alone = {above.text, below.text, dialog.text};
    EXPECT_EQ(inReadingOrder({above, below, dialog}), alone);
    EXPECT_EQ(inReadingOrder({above, below, dialog}, windows), alone);

    // The same font as the terminal's, on a terminal row; the terminal's rows are a table.
    std::vector<std::vector<TableCell>> rows;
    rows.reserve(6);
    for (int row = 0; row < 6; ++row)
        rows.push_back({{0, 0, QStringLiteral("-rw-r--r--")}, {1, 8, QStringLiteral("alice")}});
    std::vector<FoundTextLine> found = tableRows(rows, 0, 500);
    found.push_back({QStringLiteral("okay"), QRect(760, 544, 40, 18), 7});
    const QStringList terminalRows(6, QStringLiteral("-rw-r--r-- alice"));
    EXPECT_EQ(inReadingOrder(found, windows), terminalRows + QStringList{QStringLiteral("okay")});
    // The dialog over the table's right column: the table is read again without it, and as before when that fails.
    const QRect dialogOverTable(100, 520, 200, 40);
    std::vector<std::pair<QRect, std::vector<QRect>>> asked;
    const auto readAgain = [&](const QRect& area, const std::vector<QRect>& covered) {
        asked.emplace_back(area, covered);
        return std::optional<std::vector<FoundTextLine>>();
    };
    rows[1].pop_back();
    rows[2].pop_back();
    found = tableRows(rows, 0, 500);
    found.push_back({QStringLiteral("okay"), QRect(110, 544, 40, 18), 7});
    QStringList partlyCovered = terminalRows;
    partlyCovered[1] = partlyCovered[2] = QStringLiteral("-rw-r--r--");
    EXPECT_EQ(inReadingOrder(found, {dialogOverTable, windows[1]}, readAgain),
              partlyCovered + QStringList{QStringLiteral("okay")});
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].second, std::vector<QRect>{dialogOverTable.intersected(asked[0].first)});
    EXPECT_FALSE(asked[0].second.front().isEmpty());
}

} // namespace
} // namespace tessavane::desktop
