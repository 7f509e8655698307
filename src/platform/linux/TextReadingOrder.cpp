#include "TextReadingOrder.h"

#include <algorithm>
#include <map>

namespace tessavane::desktop {

namespace {

// A block with text: the box around its lines, and the lines in the order they are read.
struct TextRegion {
    QRect box;
    std::vector<FoundTextLine> lines;
};

bool overlapHorizontally(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

// Whether two line boxes stand on one row: they overlap vertically by half the lower one's height at least.
bool shareARow(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return overlap * 2 >= std::min(a.height(), b.height());
}

// Whether the two blocks hold parts of the same lines: they share a column, and a line of one stands on a row with a
// line of the other.
bool holdPartsOfTheSameLines(const TextRegion& a, const TextRegion& b) {
    if (!overlapHorizontally(a.box, b.box))
        return false;
    return std::any_of(a.lines.begin(), a.lines.end(), [&](const FoundTextLine& line) {
        return std::any_of(b.lines.begin(), b.lines.end(),
                           [&](const FoundTextLine& other) { return shareARow(line.box, other.box); });
    });
}

// The lines of blocks read as one, row by row from the top, each row's parts joined from left to right.
std::vector<FoundTextLine> joinedRowByRow(std::vector<FoundTextLine> parts) {
    std::stable_sort(parts.begin(), parts.end(),
                     [](const FoundTextLine& a, const FoundTextLine& b) { return a.box.top() < b.box.top(); });
    std::vector<FoundTextLine> rows;
    for (std::size_t start = 0; start < parts.size();) {
        std::size_t end = start + 1;
        while (end < parts.size() && shareARow(parts[start].box, parts[end].box))
            ++end;
        std::stable_sort(parts.begin() + static_cast<std::ptrdiff_t>(start),
                         parts.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const FoundTextLine& a, const FoundTextLine& b) { return a.box.left() < b.box.left(); });
        FoundTextLine row = parts[start];
        for (std::size_t i = start + 1; i < end; ++i) {
            row.text += QLatin1Char(' ') + parts[i].text;
            row.box = row.box.united(parts[i].box);
        }
        rows.push_back(std::move(row));
        start = end;
    }
    return rows;
}

// The blocks with text, those holding parts of the same lines read as one.
std::vector<TextRegion> regionsOf(const std::vector<FoundTextLine>& lines) {
    std::map<int, TextRegion> byBlock;
    std::vector<int> blockOrder;
    for (const FoundTextLine& line : lines) {
        if (line.text.trimmed().isEmpty())
            continue;
        auto [it, added] = byBlock.try_emplace(line.block);
        if (added)
            blockOrder.push_back(line.block);
        it->second.box = it->second.box.united(line.box);
        it->second.lines.push_back(line);
    }
    std::vector<TextRegion> regions;
    regions.reserve(blockOrder.size());
    for (const int block : blockOrder)
        regions.push_back(std::move(byBlock[block]));
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < regions.size() && !merged; ++j) {
                if (!holdPartsOfTheSameLines(regions[i], regions[j]))
                    continue;
                std::vector<FoundTextLine> parts = std::move(regions[i].lines);
                parts.insert(parts.end(), regions[j].lines.begin(), regions[j].lines.end());
                regions[i].lines = joinedRowByRow(std::move(parts));
                regions[i].box = regions[i].box.united(regions[j].box);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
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

QStringList inReadingOrder(const std::vector<FoundTextLine>& lines) {
    const std::vector<TextRegion> regions = regionsOf(lines);
    std::vector<const TextRegion*> unordered;
    unordered.reserve(regions.size());
    for (const TextRegion& region : regions)
        unordered.push_back(&region);
    std::vector<const TextRegion*> ordered;
    appendInReadingOrder(std::move(unordered), ordered);
    QStringList texts;
    for (const TextRegion* region : ordered)
        for (const FoundTextLine& line : region->lines)
            texts.append(line.text.trimmed());
    return texts;
}

} // namespace tessavane::desktop
