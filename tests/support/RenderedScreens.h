#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessavane::testing {

/// A picture of a desktop or of a region dragged over it, drawn offscreen with the terminal font (DejaVu Sans Mono),
/// with the text it shows and the windows it holds, as the region selection hands them over.
struct RenderedScreen {
    QString name;
    QImage image;
    /// The windows' frames in the picture's pixels, the frontmost first.
    std::vector<QRect> windows;
    /// Every line shown, each window's from the top, the windows in reading order; a table's row is one line, its
    /// cells separated by single spaces.
    QStringList lines;
    /// Whether the lines are the rows of a table.
    bool table = false;
};

/// Every kind of screen: a `ps aux` table over the whole screen, a drag over `ls -l` and over `df -h`, a dialog over a
/// terminal full of text at two heights, two and three terminals side by side, a heading over two columns, a man page.
std::vector<RenderedScreen> renderedScreens();

/// How the lines shown came back in a reading: each shown line is counted once, as the first that fits of exact (a
/// line read the same, spaces aside), whole (one line, a few characters misread), joined (inside a longer line that
/// holds text of another line too), split (in pieces over several lines) or missing.
struct ReadingScore {
    int lines = 0;
    int exact = 0;
    int whole = 0;
    int joined = 0;
    int split = 0;
    int missing = 0;
    /// Exact and whole lines whose order among each other is the shown one.
    int inOrder = 0;
};

ReadingScore scoreReading(const QStringList& shown, const QStringList& read);

} // namespace tessavane::testing
