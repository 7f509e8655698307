#include "TextReadingOrder.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>

namespace tessavane::desktop {

namespace {

// A line taller than this many times its window's usual line is no row: the engine read a narrow column of a table as
// vertical text.
constexpr double kTallPartRatio = 2.5;
// Parts on one row: heights within this ratio, middles within this share of the taller one's height, tops or
// bottoms (the baseline, give or take a descender) within this share of the smaller one's.
constexpr double kRowHeightRatio = 1.6;
constexpr double kRowMiddleShare = 0.3;
constexpr double kRowEdgeShare = 0.3;
// Cells of a table stand at most this many heights of the smaller one apart.
constexpr double kCellGapHeights = 10;
// A line of this many words is prose: two of them side by side are columns or windows, not cells.
constexpr int kProseWords = 4;
// Blocks are one table when their cells share at least this many rows (and half the smaller block's lines).
constexpr int kTableRows = 2;

// A line as the order sees it: where it came from, and the window it belongs to (-1 for none).
struct Part {
    FoundTextLine line;
    int window = -1;
    bool tall = false;
    int words = 0;
};

// A block with text: the box around its lines, and the lines in the order they are read.
struct TextRegion {
    QRect box;
    std::vector<FoundTextLine> lines;
};

int middle2(const QRect& box) {
    return box.top() + box.bottom();
}

bool onOneRow(const QRect& a, const QRect& b) {
    const int low = std::min(a.height(), b.height());
    const int high = std::max(a.height(), b.height());
    if (low <= 0 || high > kRowHeightRatio * low)
        return false;
    if (std::abs(middle2(a) - middle2(b)) > 2 * kRowMiddleShare * high)
        return false;
    return std::abs(a.top() - b.top()) <= kRowEdgeShare * low ||
           std::abs(a.bottom() - b.bottom()) <= kRowEdgeShare * low;
}

int wordCount(const QString& text) {
    return static_cast<int>(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

int horizontalGap(const QRect& a, const QRect& b) {
    return std::max(a.left(), b.left()) - std::min(a.right(), b.right()) - 1;
}

// Whether two parts of one window are cells of one table row: on the same row, near each other (or one over the
// other's span: the engine found a column's cells apart from the rest of the rows), and not both prose.
bool cellsOfARow(const Part& a, const Part& b) {
    if (a.window != b.window || a.tall || b.tall || !onOneRow(a.line.box, b.line.box))
        return false;
    if (a.words >= kProseWords && b.words >= kProseWords)
        return false;
    return horizontalGap(a.line.box, b.line.box) <=
           kCellGapHeights * std::min(a.line.box.height(), b.line.box.height());
}

int windowOf(const QRect& box, const std::vector<QRect>& windows) {
    const QPoint centre = box.center();
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].contains(centre))
            return static_cast<int>(i);
    return -1;
}

// The usual height of each window's lines (the median), by window.
std::map<int, int> usualHeights(const std::vector<Part>& parts) {
    std::map<int, std::vector<int>> heights;
    for (const Part& part : parts)
        heights[part.window].push_back(part.line.box.height());
    std::map<int, int> usual;
    for (auto& [window, list] : heights) {
        std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2), list.end());
        usual[window] = list[list.size() / 2];
    }
    return usual;
}

void markTallParts(std::vector<Part>& parts) {
    const std::map<int, int> usual = usualHeights(parts);
    for (Part& part : parts)
        part.tall = part.line.box.height() > kTallPartRatio * usual.at(part.window) &&
                    part.line.box.height() > part.line.box.width();
}

// The blocks of one window grouped into what is read as one: a table's blocks go together.
struct Grouping {
    // Each block's (window, block) key.
    std::vector<std::pair<int, int>> blocks;
    // Each block's parts, in the engine's order.
    std::vector<std::vector<const Part*>> partsOf;
    // Each block's group (the index of its first block).
    std::vector<std::size_t> groupOf;
    // Whether a group is a table (by its first block).
    std::vector<bool> table;
};

std::size_t rootOf(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

Grouping groupBlocks(const std::vector<Part>& parts) {
    Grouping grouping;
    std::map<std::pair<int, int>, std::size_t> indexOf;
    for (const Part& part : parts) {
        const std::pair key{part.window, part.line.block};
        auto [it, added] = indexOf.try_emplace(key, grouping.blocks.size());
        if (added) {
            grouping.blocks.push_back(key);
            grouping.partsOf.emplace_back();
        }
        grouping.partsOf[it->second].push_back(&part);
    }
    const std::size_t count = grouping.blocks.size();
    std::vector<std::size_t> parent(count);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    std::vector<bool> marked(count, false);
    const auto rowsLines = [](const std::vector<const Part*>& block) {
        return std::count_if(block.begin(), block.end(), [](const Part* part) { return !part->tall; });
    };
    for (std::size_t a = 0; a < count; ++a) {
        const std::vector<const Part*>& mine = grouping.partsOf[a];
        // Cells side by side within the block itself.
        int rowsWithCells = 0;
        for (const Part* part : mine)
            if (std::any_of(mine.begin(), mine.end(),
                            [&](const Part* other) { return other != part && cellsOfARow(*part, *other); }))
                ++rowsWithCells;
        if (rowsWithCells >= kTableRows)
            marked[a] = true;
        for (std::size_t b = a + 1; b < count; ++b) {
            if (grouping.blocks[a].first != grouping.blocks[b].first)
                continue;
            const std::vector<const Part*>& theirs = grouping.partsOf[b];
            const bool smallerIsMine = rowsLines(mine) <= rowsLines(theirs);
            const std::vector<const Part*>& smaller = smallerIsMine ? mine : theirs;
            const std::vector<const Part*>& larger = smallerIsMine ? theirs : mine;
            const auto shared = std::count_if(smaller.begin(), smaller.end(), [&](const Part* part) {
                return std::any_of(larger.begin(), larger.end(),
                                   [&](const Part* other) { return cellsOfARow(*part, *other); });
            });
            // A column the engine read as a vertical line stands beside the table's rows.
            const auto beside = [](const std::vector<const Part*>& tall, const std::vector<const Part*>& rows) {
                return std::any_of(tall.begin(), tall.end(), [&](const Part* column) {
                    return column->tall && std::count_if(rows.begin(), rows.end(), [&](const Part* row) {
                                               return !row->tall && row->line.box.top() >= column->line.box.top() &&
                                                      row->line.box.bottom() <= column->line.box.bottom() &&
                                                      horizontalGap(row->line.box, column->line.box) <=
                                                          kCellGapHeights * row->line.box.height();
                                           }) >= kTableRows;
                });
            };
            // A block of one line takes one row: a heading's parts spread over the width.
            if ((shared >= std::min<std::ptrdiff_t>(kTableRows, rowsLines(smaller)) && shared > 0 &&
                 shared * 2 >= rowsLines(smaller)) ||
                beside(mine, theirs) || beside(theirs, mine)) {
                parent[rootOf(parent, b)] = rootOf(parent, a);
                marked[a] = true;
            }
        }
    }
    grouping.groupOf.resize(count);
    grouping.table.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        grouping.groupOf[i] = rootOf(parent, i);
        if (marked[i])
            grouping.table[grouping.groupOf[i]] = true;
    }
    return grouping;
}

// A table's parts, row by row from the top, each row's cells joined from left to right; the parts that are no row
// follow, each a line of its own.
std::vector<FoundTextLine> joinedRowByRow(std::vector<const Part*> parts) {
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part* a, const Part* b) { return middle2(a->line.box) < middle2(b->line.box); });
    std::vector<std::vector<const Part*>> rows;
    std::vector<FoundTextLine> standalone;
    for (const Part* part : parts) {
        if (part->tall) {
            standalone.push_back(part->line);
            continue;
        }
        // Rows sorted by their middles: only the last few can take this part.
        auto row = std::find_if(rows.rbegin(), rows.rend(), [&](const std::vector<const Part*>& cells) {
            return std::any_of(cells.begin(), cells.end(),
                               [&](const Part* cell) { return onOneRow(cell->line.box, part->line.box); });
        });
        if (row != rows.rend() && std::distance(rows.rbegin(), row) < 3)
            row->push_back(part);
        else
            rows.push_back({part});
    }
    std::vector<FoundTextLine> lines;
    lines.reserve(rows.size() + standalone.size());
    for (std::vector<const Part*>& cells : rows) {
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Part* a, const Part* b) { return a->line.box.left() < b->line.box.left(); });
        FoundTextLine line = cells.front()->line;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            line.text += QLatin1Char(' ') + cells[i]->line.text;
            line.box = line.box.united(cells[i]->line.box);
        }
        lines.push_back(std::move(line));
    }
    lines.insert(lines.end(), standalone.begin(), standalone.end());
    return lines;
}

std::vector<Part> partsOf(std::vector<FoundTextLine> lines, const std::vector<QRect>& windows) {
    std::vector<Part> parts;
    parts.reserve(lines.size());
    for (FoundTextLine& line : lines) {
        line.text = line.text.trimmed();
        if (line.text.isEmpty())
            continue;
        const int window = windowOf(line.box, windows);
        const int words = wordCount(line.text);
        parts.push_back({std::move(line), window, false, words});
    }
    markTallParts(parts);
    return parts;
}

// Each table's area read again as one block, in place of what the engine found there.
std::vector<Part> withTablesReadAgain(std::vector<Part> parts, const std::vector<QRect>& windows,
                                      const ReadAreaAsOneBlock& readTable) {
    const Grouping grouping = groupBlocks(parts);
    const std::map<int, int> usual = usualHeights(parts);
    int nextBlock = 0;
    for (const Part& part : parts)
        nextBlock = std::max(nextBlock, part.line.block + 1);
    struct Area {
        QRect box;
        int window;
    };
    std::vector<Area> areas;
    for (std::size_t group = 0; group < grouping.blocks.size(); ++group) {
        if (grouping.groupOf[group] != group || !grouping.table[group])
            continue;
        QRect box;
        for (std::size_t block = 0; block < grouping.blocks.size(); ++block)
            if (grouping.groupOf[block] == group)
                for (const Part* part : grouping.partsOf[block])
                    box = box.united(part->line.box);
        const int window = grouping.blocks[group].first;
        const int margin = usual.at(window) / 2;
        box.adjust(-margin, -margin, margin, margin);
        if (window >= 0)
            box = box.intersected(windows[static_cast<std::size_t>(window)]);
        areas.push_back({box, window});
    }
    for (const Area& area : areas) {
        std::vector<QRect> covered;
        for (std::size_t i = 0; i < windows.size(); ++i)
            if ((area.window < 0 || static_cast<int>(i) < area.window) && windows[i].intersects(area.box))
                covered.push_back(windows[i].intersected(area.box));
        std::optional<std::vector<FoundTextLine>> read = readTable(area.box, covered);
        if (!read)
            continue;
        std::erase_if(parts, [&](const Part& part) {
            return part.window == area.window && area.box.contains(part.line.box.center());
        });
        for (FoundTextLine& line : *read) {
            line.text = line.text.trimmed();
            if (line.text.isEmpty())
                continue;
            line.block = nextBlock;
            const int words = wordCount(line.text);
            parts.push_back({std::move(line), area.window, false, words});
        }
        ++nextBlock;
    }
    markTallParts(parts);
    return parts;
}

// What is read as one (a block, or a table's blocks together), in the engine's order of blocks.
std::vector<TextRegion> regionsOf(const std::vector<Part>& parts) {
    const Grouping grouping = groupBlocks(parts);
    std::vector<TextRegion> regions;
    for (std::size_t group = 0; group < grouping.blocks.size(); ++group) {
        if (grouping.groupOf[group] != group)
            continue;
        std::vector<const Part*> members;
        for (std::size_t block = 0; block < grouping.blocks.size(); ++block)
            if (grouping.groupOf[block] == group)
                members.insert(members.end(), grouping.partsOf[block].begin(), grouping.partsOf[block].end());
        TextRegion region;
        if (grouping.table[group]) {
            region.lines = joinedRowByRow(std::move(members));
        } else {
            for (const Part* part : members)
                region.lines.push_back(part->line);
        }
        for (const FoundTextLine& line : region.lines)
            region.box = region.box.united(line.box);
        regions.push_back(std::move(region));
    }
    return regions;
}

void appendInReadingOrder(std::vector<const TextRegion*> regions, std::vector<const TextRegion*>& ordered) {
    using Edge = int (QRect::*)() const;
    // Splits at the first gap along one axis; false when the regions leave none.
    const auto cut = [&](Edge start, Edge end) {
        std::stable_sort(regions.begin(), regions.end(), [start](const TextRegion* a, const TextRegion* b) {
            return (a->box.*start)() < (b->box.*start)();
        });
        int reach = (regions.front()->box.*end)();
        for (std::size_t i = 1; i < regions.size(); ++i) {
            if ((regions[i]->box.*start)() > reach) {
                appendInReadingOrder({regions.begin(), regions.begin() + static_cast<std::ptrdiff_t>(i)}, ordered);
                appendInReadingOrder({regions.begin() + static_cast<std::ptrdiff_t>(i), regions.end()}, ordered);
                return true;
            }
            reach = std::max(reach, (regions[i]->box.*end)());
        }
        return false;
    };
    if (regions.size() > 1 && (cut(&QRect::left, &QRect::right) || cut(&QRect::top, &QRect::bottom)))
        return;
    std::stable_sort(regions.begin(), regions.end(),
                     [](const TextRegion* a, const TextRegion* b) { return a->box.top() < b->box.top(); });
    ordered.insert(ordered.end(), regions.begin(), regions.end());
}

} // namespace

QStringList inReadingOrder(std::vector<FoundTextLine> lines, const std::vector<QRect>& windows,
                           const ReadAreaAsOneBlock& readTable) {
    std::vector<Part> parts = partsOf(std::move(lines), windows);
    if (readTable)
        parts = withTablesReadAgain(std::move(parts), windows, readTable);
    const std::vector<TextRegion> regions = regionsOf(parts);
    std::vector<const TextRegion*> unordered;
    unordered.reserve(regions.size());
    for (const TextRegion& region : regions)
        unordered.push_back(&region);
    std::vector<const TextRegion*> ordered;
    appendInReadingOrder(std::move(unordered), ordered);
    QStringList texts;
    for (const TextRegion* region : ordered)
        for (const FoundTextLine& line : region->lines)
            texts.append(line.text);
    return texts;
}

} // namespace tessavane::desktop
