/*
 * Paints made-up desktops with terminals, a dialog and a document, keeps the text lines drawn on
 * each beside the picture and its window frames, and scores how well a reading of such a picture
 * gives those lines back. The contents come from index arithmetic and fixed seeds, not from
 * chance, so each run draws the same text. Builders draw the lines with their column spacing first
 * and then store them with the spacing collapsed. The scoring collapses the read lines the same
 * way, so only words and their order within a line are compared.
 */
#include "RenderedScreens.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <numeric>

namespace tessavane::testing {

namespace {

// DejaVu Sans Mono at 13 points on a 96 dpi screen.
constexpr int kTerminalPixelSize = 17;
constexpr int kTitleBarHeight = 22;
constexpr int kTerminalPadding = 2;
const QSize kDesktopSize(1920, 1080);

// The size is in pixels so that the screen's dpi cannot change it. The style hint asks for another
// fixed-width font where this one is not installed, since the tables need equal character widths
// to line up.
QFont terminalFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(kTerminalPixelSize);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// A desktop of the given size in the window manager's grey.
QImage desktop(QSize size = kDesktopSize) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x4a, 0x55, 0x63));
    return image;
}

// A terminal window: a dark title bar, a white body with a black border, and `lines` in the terminal font from its
// top left corner. Answers the window's frame.
QRect drawTerminal(QImage& image, const QRect& frame, const QStringList& lines) {
    // The painter ends with this function. Only one painter may be active on an image at a time,
    // so a caller that paints more on top opens its own after this returns.
    QPainter painter(&image);
    painter.fillRect(frame, QColor(0x35, 0x3b, 0x44));
    // What stays uncovered of the first fill is the title bar and a border one pixel wide on the
    // other three sides.
    const QRect body = frame.adjusted(1, kTitleBarHeight, -1, -1);
    painter.fillRect(body, Qt::white);
    painter.setFont(terminalFont());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(terminalFont());
    // drawText takes the baseline, hence the ascent added to the row's top. Nothing clips the text
    // to the frame, so the caller must pass a frame wide and tall enough for its lines.
    for (int row = 0; row < lines.size(); ++row)
        painter.drawText(body.left() + kTerminalPadding,
                         body.top() + kTerminalPadding + metrics.ascent() + row * metrics.height(), lines[row]);
    return frame;
}

// A terminal frame just tall enough for the lines.
QRect terminalFrame(QPoint topLeft, int width, int lineCount) {
    const QFontMetrics metrics(terminalFont());
    // Title bar, padding above and below, the rows and four spare pixels. With rows 20 pixels
    // high, 46 lines would need 22 + 4 + 920 + 4 = 950.
    return {topLeft, QSize(width, kTitleBarHeight + 2 * kTerminalPadding + lineCount * metrics.height() + 4)};
}

// The picture's part under a drag from `area`'s corners, and the windows moved into its pixels.
RenderedScreen dragged(RenderedScreen screen, const QRect& area) {
    // Only the picture and the frames are cut here; the lines stay as they are. The area must
    // therefore not cut through any text, or the screen would claim lines that its picture does
    // not show.
    screen.image = screen.image.copy(area);
    // Subtracting the area's corner moves a frame into the picture's coordinates, and the
    // intersection drops what lies outside. A frame at (300, 120) under an area from (280, 138)
    // moves to (20, -18) and is then clipped to start at (20, 0).
    for (QRect& window : screen.windows)
        window = window.translated(-area.topLeft()).intersected(QRect(QPoint(), area.size()));
    return screen;
}

// QString::simplified trims the ends and turns each run of white space into one space, so the
// width of column gaps does not count in a comparison.
QStringList simplified(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        out << line.simplified();
    return out;
}

// The tables pick from these lists by row number modulo the list's size, so an entry can be added
// or removed without touching the code, though this changes the pictures.
const QStringList kCommands = {
    QStringLiteral("/sbin/init splash"),
    QStringLiteral("[kthreadd]"),
    QStringLiteral("[rcu_gp]"),
    QStringLiteral("/usr/lib/systemd/systemd-journald"),
    QStringLiteral("/usr/lib/systemd/systemd-udevd"),
    QStringLiteral("/usr/sbin/cron -f"),
    QStringLiteral("/usr/bin/dbus-daemon --system --nofork"),
    QStringLiteral("/usr/sbin/rsyslogd -n"),
    QStringLiteral("/usr/lib/systemd/systemd-logind"),
    QStringLiteral("/usr/sbin/NetworkManager --no-daemon"),
    QStringLiteral("/usr/sbin/sshd -D"),
    QStringLiteral("/usr/lib/polkit-1/polkitd --no-debug"),
    QStringLiteral("/usr/sbin/lightdm"),
    QStringLiteral("/usr/lib/xorg/Xorg :0 -seat seat0"),
    QStringLiteral("openbox --startup"),
    QStringLiteral("/usr/bin/pulseaudio --daemonize=no"),
    QStringLiteral("xterm -fa DejaVu Sans Mono -fs 13"),
    QStringLiteral("bash"),
    QStringLiteral("/usr/bin/python3 /usr/bin/backup.py"),
    QStringLiteral("vim notes.txt"),
    QStringLiteral("/usr/lib/firefox/firefox"),
    QStringLiteral("/usr/bin/ssh-agent -s"),
};
const QStringList kUsers = {QStringLiteral("root"), QStringLiteral("alice"), QStringLiteral("message+"),
                            QStringLiteral("syslog"), QStringLiteral("avahi")};
const QStringList kTerminals = {QStringLiteral("?"), QStringLiteral("pts/0"), QStringLiteral("pts/1"),
                                QStringLiteral("tty7")};
const QStringList kStates = {QStringLiteral("Ss"), QStringLiteral("S"),  QStringLiteral("Sl"),
                             QStringLiteral("R+"), QStringLiteral("I<"), QStringLiteral("Ssl")};

// `ps aux`: the heading and `count` processes, laid out as the command does.
QStringList psTable(int count) {
    QStringList rows = {QStringLiteral("USER         PID %CPU %MEM    VSZ   RSS TTY      STAT START   TIME COMMAND")};
    for (int i = 0; i < count; ++i) {
        // The first three rows get the process numbers 1 to 3 and, below, zero memory sizes. Later
        // ones are scattered by the multiplier: row 3 gets 100 + 519 = 619.
        const int pid = i < 3 ? i + 1 : 100 + i * 173 % 9000;
        // A negative field width aligns to the left and a positive one to the right, which keeps
        // the values under the heading's columns. The inserted values hold no place markers of
        // their own, which a later arg() would fill by mistake.
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                    .arg(kUsers[i * 7 % kUsers.size()], -8)
                    .arg(pid, 6)
                    .arg(QString::number((i * 37 % 120) / 10.0, 'f', 1), 4)
                    .arg(QString::number((i * 13 % 45) / 10.0, 'f', 1), 4)
                    .arg(i < 3 ? 0 : 10000 + i * 7919 % 900000, 6)
                    .arg(i < 3 ? 0 : 900 + i * 3571 % 90000, 5)
                    .arg(kTerminals[i * 3 % kTerminals.size()], -8)
                    .arg(kStates[i % kStates.size()], -4)
                    .arg(QStringLiteral("%1:%2")
                             .arg(9 + i % 4, 2, 10, QLatin1Char('0'))
                             .arg(i * 7 % 60, 2, 10, QLatin1Char('0')))
                    .arg(QStringLiteral("%1:%2").arg(i % 3).arg(i * 11 % 60, 2, 10, QLatin1Char('0')), 6)
                    .arg(kCommands[i % kCommands.size()]);
    }
    return rows;
}

const QStringList kFileNames = {
    QStringLiteral("Makefile"),    QStringLiteral("README.md"), QStringLiteral("build.sh"),
    QStringLiteral("config.json"), QStringLiteral("main.cpp"),  QStringLiteral("notes.txt"),
    QStringLiteral("report.pdf"),  QStringLiteral("photo.jpg"), QStringLiteral("archive.tar.gz"),
    QStringLiteral("src"),         QStringLiteral("tests"),     QStringLiteral("docs"),
    QStringLiteral("setup.py"),    QStringLiteral("LICENSE"),   QStringLiteral("todo.org"),
};
const QStringList kMonths = {QStringLiteral("Jan"), QStringLiteral("Mar"), QStringLiteral("Jun"),
                             QStringLiteral("Sep"), QStringLiteral("Nov"), QStringLiteral("Dec")};

// `ls -l`: the total and `count` entries.
QStringList lsTable(int count) {
    QStringList rows = {QStringLiteral("total 1848")};
    for (int i = 0; i < count; ++i) {
        const bool folder = i % 5 == 0;
        // Row 1 reads "-rw-r--r--  1 alice alice   7837 Mar  4 09:13 README.md": the size is 120 +
        // 7717, the day 1 + 3, the time 8 + 1 hours and 13 minutes. Rows past the end of the name
        // list get numbered names, starting with part-015.log.
        rows << QStringLiteral("%1 %2 alice alice %3 %4 %5 %6 %7")
                    .arg(folder ? QStringLiteral("drwxr-xr-x") : QStringLiteral("-rw-r--r--"))
                    .arg(folder ? 2 + i % 7 : 1, 2)
                    .arg(folder ? 4096 : 120 + i * 7717 % 98000, 6)
                    .arg(kMonths[i % kMonths.size()])
                    .arg(1 + i * 3 % 28, 2)
                    .arg(QStringLiteral("%1:%2")
                             .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(i * 13 % 60, 2, 10, QLatin1Char('0')))
                    .arg(i < kFileNames.size() ? kFileNames[i]
                                               : QStringLiteral("part-%1.log").arg(i, 3, 10, QLatin1Char('0')));
    }
    return rows;
}

// `df -h`: the heading and `count` file systems.
QStringList dfTable(int count) {
    QStringList rows = {QStringLiteral("Filesystem      Size  Used Avail Use% Mounted on")};
    const QStringList mounts = {QStringLiteral("/"),    QStringLiteral("/boot"), QStringLiteral("/home"),
                                QStringLiteral("/var"), QStringLiteral("/tmp"),  QStringLiteral("/srv/data")};
    for (int i = 0; i < count; ++i) {
        const int size = 10 + i * 37 % 900;
        // Multiplying before dividing keeps the integer share from becoming zero. Row 1 has size
        // 47 and 29 percent, so 1363 / 100 = 13 used and 34 available. The percentage stays below
        // 100, so the available size cannot be negative.
        const int used = size * (i * 29 % 100) / 100;
        // The percentage is inserted as text that ends in "%". The space after it in the pattern
        // keeps that sign from forming a marker with what follows.
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(i % 3 == 0 ? QStringLiteral("tmpfs") : QStringLiteral("/dev/sda%1").arg(i), -14)
                    .arg(QStringLiteral("%1G").arg(size), 5)
                    .arg(QStringLiteral("%1G").arg(used), 5)
                    .arg(QStringLiteral("%1G").arg(size - used), 5)
                    .arg(QStringLiteral("%1%").arg(i * 29 % 100), 4)
                    .arg(i < mounts.size() ? mounts[i] : QStringLiteral("/mnt/disk%1").arg(i));
    }
    return rows;
}

// Prose and shell output of a terminal, each line at most `width` characters.
QStringList terminalText(int count, int seed, int width = 50) {
    const QStringList words = {
        QStringLiteral("the"),     QStringLiteral("backup"),  QStringLiteral("finished"),  QStringLiteral("after"),
        QStringLiteral("copying"), QStringLiteral("files"),   QStringLiteral("from"),      QStringLiteral("home"),
        QStringLiteral("server"),  QStringLiteral("started"), QStringLiteral("listening"), QStringLiteral("on"),
        QStringLiteral("port"),    QStringLiteral("8080"),    QStringLiteral("with"),      QStringLiteral("four"),
        QStringLiteral("workers"), QStringLiteral("and"),     QStringLiteral("a"),         QStringLiteral("queue"),
        QStringLiteral("of"),      QStringLiteral("jobs"),    QStringLiteral("waiting"),   QStringLiteral("build"),
        QStringLiteral("passed"),  QStringLiteral("tests"),   QStringLiteral("in"),        QStringLiteral("minutes"),
    };
    QStringList lines;
    // The position in the word list runs on from line to line, so neighbouring lines differ. The
    // seed sets where it starts and must not be negative, as it becomes an index.
    int next = seed;
    for (int i = 0; i < count; ++i) {
        QString line = QStringLiteral("$");
        // Targets run from half the width to just under the full width: 25 to 49 for a width of
        // 50. With seed 20 the first line's target is 25 + 20 = 45. A width below 2 would divide
        // by zero.
        const int target = width / 2 + (i * 7 + seed) % (width / 2);
        while (true) {
            // The word that no longer fits has already been counted by the increment, so it is
            // skipped and the next line begins with the word after it.
            const QString& word = words[next++ % words.size()];
            if (line.size() + 1 + word.size() > target)
                break;
            line += QLatin1Char(' ') + word;
        }
        lines << line;
    }
    return lines;
}

// The table is drawn before its lines are simplified, because the drawing needs the padding that
// holds the columns in place. The last value of the initializer is true for the three table
// screens and false for the others.
RenderedScreen psScreen() {
    RenderedScreen screen{QStringLiteral("ps aux, whole screen"), desktop(), {}, psTable(44), true};
    screen.windows = {drawTerminal(screen.image, QRect(0, 0, 1920, 1080), screen.lines)};
    screen.lines = simplified(screen.lines);
    return screen;
}

RenderedScreen lsScreen() {
    RenderedScreen screen{QStringLiteral("ls -l, dragged"), desktop(), {}, lsTable(45), true};
    const QRect frame = terminalFrame(QPoint(200, 40), 900, static_cast<int>(screen.lines.size()));
    screen.windows = {drawTerminal(screen.image, frame, screen.lines)};
    screen.lines = simplified(screen.lines);
    // The area lies wholly inside the window: it leaves out the title bar and 200 pixels on the
    // right, so the clipped frame fills the picture. It starts 23 pixels below the frame's top and
    // the text at 24, so the first row stays whole.
    return dragged(std::move(screen), frame.adjusted(1, kTitleBarHeight + 1, -200, -2));
}

RenderedScreen dfScreen() {
    RenderedScreen screen{QStringLiteral("df -h, dragged"), desktop(), {}, dfTable(30), true};
    const QRect frame = terminalFrame(QPoint(300, 120), 700, static_cast<int>(screen.lines.size()));
    screen.windows = {drawTerminal(screen.image, frame, screen.lines)};
    screen.lines = simplified(screen.lines);
    // This area reaches 20 pixels past the window on both sides and 10 below it, and it keeps the
    // last four rows of the title bar. The picture thus shows some desktop around the window.
    return dragged(std::move(screen), frame.adjusted(-20, kTitleBarHeight - 4, 20, 10));
}

// A terminal full of text with a dialog over it, its line on the terminal's row `row` (or between it and the next):
// the dialog's message, then its button.
RenderedScreen dialogScreen(int row, bool betweenRows) {
    // Lines of at most 49 characters take about 500 pixels in this font, so they end well to the
    // left of the dialog at x = 760. The dialog hides no text, and all 48 lines can be expected
    // from a reading.
    const QStringList text = terminalText(48, row);
    RenderedScreen screen{QStringLiteral("dialog over a terminal, row %1%2").arg(row).arg(betweenRows ? "+" : ""),
                          desktop(),
                          {},
                          {},
                          false};
    const QRect terminal = drawTerminal(screen.image, QRect(0, 0, 1920, 1080), text);
    const QFontMetrics metrics(terminalFont());
    // The same sum that drawTerminal uses for a row of a window at the top of the screen; the two
    // must change together. With rows 20 pixels high, row 20 starts at 22 + 2 + 400 = 424, and
    // half a row more puts the message between two rows.
    const int rowTop =
        kTitleBarHeight + kTerminalPadding + row * metrics.height() + (betweenRows ? metrics.height() / 2 : 0);
    QFont dialogFont(QStringLiteral("DejaVu Sans"));
    dialogFont.setPixelSize(20);
    const QString message = QStringLiteral("The backup disk is almost full");
    // The message stands on the row: the title bar and a margin above it.
    const QRect dialog(760, rowTop - kTitleBarHeight - 8, 420, 104);
    QPainter painter(&screen.image);
    painter.fillRect(dialog, QColor(0x35, 0x3b, 0x44));
    const QRect body = dialog.adjusted(1, kTitleBarHeight, -1, -1);
    painter.fillRect(body, QColor(0xee, 0xee, 0xee));
    painter.setFont(dialogFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(body.left() + 8, rowTop, body.width() - 16, 28), Qt::AlignLeft | Qt::AlignVCenter, message);
    painter.drawRect(QRect(body.left() + 8, body.bottom() - 30, 60, 24));
    painter.drawText(QRect(body.left() + 8, body.bottom() - 30, 60, 24), Qt::AlignCenter, QStringLiteral("okay"));
    // The window on top comes first. The lines go the other way: the terminal's text, then the
    // dialog's message and button.
    screen.windows = {dialog, terminal};
    screen.lines = simplified(text);
    screen.lines << message << QStringLiteral("okay");
    return screen;
}

// Each terminal gets an equal share of the width less a gap of 4 pixels. Two of them are 956
// pixels wide with lines of up to 79 characters, three are 636 wide with up to 53. The seeds 3, 14
// and 25 give each its own text, and the lines are listed window by window, not row by row across
// the screen.
RenderedScreen sideBySideScreen(int count) {
    RenderedScreen screen{QStringLiteral("%1 terminals side by side").arg(count), desktop(), {}, {}, false};
    const int width = 1920 / count;
    for (int i = 0; i < count; ++i) {
        const QStringList text = terminalText(44, 11 * i + 3, count == 2 ? 80 : 55);
        screen.windows.push_back(drawTerminal(screen.image, QRect(i * width, 0, width - 4, 1080), text));
        screen.lines += simplified(text);
    }
    return screen;
}

// A document with a heading over two columns of prose, in the desktop's proportional font.
RenderedScreen headingScreen() {
    RenderedScreen screen{QStringLiteral("heading over two columns"), desktop(), {}, {}, false};
    const QRect frame(160, 60, 1500, 900);
    QPainter painter(&screen.image);
    painter.fillRect(frame, QColor(0x35, 0x3b, 0x44));
    painter.fillRect(frame.adjusted(1, kTitleBarHeight, -1, -1), Qt::white);
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPixelSize(30);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    const QString title = QStringLiteral("Notes on the quarterly backup plan");
    painter.drawText(frame.left() + 40, frame.top() + 80, title);
    screen.lines << title;
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(17);
    painter.setFont(body);
    for (int column = 0; column < 2; ++column) {
        // Lines have at most 61 characters, 59 without the prompt, to fit the 730 pixels from one
        // column to the next.
        const QStringList text = terminalText(22, 5 + 17 * column, 62);
        for (int row = 0; row < text.size(); ++row)
            painter.drawText(frame.left() + 40 + column * 730, frame.top() + 140 + row * 32, text[row].mid(2));
        // The "$ " that starts each generated line is cut here just as in the drawing, so that
        // picture and lines agree. The left column is listed in full before the right one.
        for (const QString& line : text)
            screen.lines << line.mid(2);
    }
    screen.windows = {frame};
    return screen;
}

RenderedScreen manScreen() {
    QStringList text = {
        QStringLiteral("LS(1)                            User Commands                           LS(1)"),
        QString(),
        QStringLiteral("NAME"),
        QStringLiteral("       ls - list directory contents"),
        QString(),
        QStringLiteral("SYNOPSIS"),
        QStringLiteral("       ls [OPTION]... [FILE]..."),
        QString(),
        QStringLiteral("DESCRIPTION"),
        QStringLiteral("       List  information  about  the FILEs (the current directory by default)."),
        QStringLiteral("       Sort entries alphabetically if none of -cftuvSUX nor --sort is specified."),
        QString(),
        QStringLiteral("       Mandatory arguments to long options are mandatory for short options"),
        QStringLiteral("       too."),
        QString(),
        QStringLiteral("       -a, --all"),
        QStringLiteral("              do not ignore entries starting with ."),
        QString(),
        QStringLiteral("       -A, --almost-all"),
        QStringLiteral("              do not list implied . and .."),
        QString(),
        QStringLiteral("       --author"),
        QStringLiteral("              with -l, print the author of each file"),
        QString(),
        QStringLiteral("       -b, --escape"),
        QStringLiteral("              print C-style escapes for nongraphic characters"),
        QString(),
        QStringLiteral("       --block-size=SIZE"),
        QStringLiteral("              with -l, scale sizes by SIZE when printing them; e.g.,"),
        QStringLiteral("              '--block-size=M'; see SIZE format below"),
        QString(),
        QStringLiteral("       -B, --ignore-backups"),
        QStringLiteral("              do not list implied entries ending with ~"),
        QString(),
        QStringLiteral("       -c     with -lt: sort by, and show, ctime (time of last modification of"),
        QStringLiteral("              file status information); with -l: show ctime and sort by name;"),
        QStringLiteral("              otherwise: sort by ctime, newest first"),
        QString(),
        QStringLiteral("       -C     list entries by columns"),
        QString(),
        QStringLiteral("       --color[=WHEN]"),
        QStringLiteral("              color the output WHEN; more info below"),
        QString(),
        QStringLiteral(" Manual page ls(1) line 1 (press h for help or q to quit)"),
    };
    RenderedScreen screen{QStringLiteral("man page"), desktop(), {}, {}, false};
    // The blank lines are drawn, as they make the gaps between paragraphs, and only then removed:
    // there is nothing in them to read, and each would count as a line shown.
    screen.windows = {drawTerminal(screen.image, QRect(100, 0, 1100, 1080), text)};
    text.removeAll(QString());
    screen.lines = simplified(text);
    return screen;
}

// Counts the insertions, deletions and replacements that turn one text into the other, keeping
// only two rows of the table. "backup" and "backop" are 1 apart.
int levenshtein(const QString& a, const QString& b) {
    std::vector<int> previous(static_cast<std::size_t>(b.size()) + 1);
    std::iota(previous.begin(), previous.end(), 0);
    std::vector<int> current(previous.size());
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j)
            current[static_cast<std::size_t>(j)] =
                std::min({previous[static_cast<std::size_t>(j)] + 1, current[static_cast<std::size_t>(j - 1)] + 1,
                          previous[static_cast<std::size_t>(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        // After the swap `previous` holds the row just finished, so the result is read from it,
        // also when `a` is empty and the loop never ran: then it is the length of `b`.
        std::swap(previous, current);
    }
    return previous.back();
}

// The fewest edits that make `pattern` a part of `text`.
int distanceWithin(const QString& pattern, const QString& text) {
    // Zeros in the first row let the match begin anywhere in the text at no cost, and the minimum
    // over the last row lets it end anywhere. "job" within "a jxb here" costs 1, although the
    // lengths alone differ by 7.
    std::vector<int> previous(static_cast<std::size_t>(text.size()) + 1, 0);
    std::vector<int> current(previous.size());
    for (qsizetype i = 1; i <= pattern.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= text.size(); ++j)
            current[static_cast<std::size_t>(j)] =
                std::min({previous[static_cast<std::size_t>(j)] + 1, current[static_cast<std::size_t>(j - 1)] + 1,
                          previous[static_cast<std::size_t>(j - 1)] + (pattern[i - 1] == text[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    return *std::min_element(previous.begin(), previous.end());
}

// One edit per ten characters, rounded down, but at least one: 9 characters allow 1 and 35 allow
// 3.
int tolerance(const QString& line) {
    return std::max<int>(1, static_cast<int>(line.size()) / 10);
}

} // namespace

// Drawing text needs Qt's font system, so a QGuiApplication must exist before this is called. The
// two dialogs differ in whether the message lines up with a terminal row or falls halfway between
// two.
std::vector<RenderedScreen> renderedScreens() {
    std::vector<RenderedScreen> screens;
    screens.push_back(psScreen());
    screens.push_back(lsScreen());
    screens.push_back(dfScreen());
    screens.push_back(dialogScreen(20, false));
    screens.push_back(dialogScreen(33, true));
    screens.push_back(sideBySideScreen(2));
    screens.push_back(sideBySideScreen(3));
    screens.push_back(headingScreen());
    screens.push_back(manScreen());
    return screens;
}

// Expects `shown` with its spacing already collapsed, as the screens hold it. Each shown line
// counts as exactly one of whole, joined, split or missing, tried in that order, and an exact
// match counts as whole too. Lines claim their matches in the order shown, so an earlier line can
// take a read line that a later one would also fit.
ReadingScore scoreReading(const QStringList& shown, const QStringList& readLines) {
    const QStringList read = simplified(readLines);
    ReadingScore score;
    // Positions among the read lines, in the order of the lines shown; joined and split lines add
    // none.
    std::vector<int> matchedAt;
    // A line read once stands for one line shown, however often the same text is shown.
    std::vector<bool> used(static_cast<std::size_t>(read.size()), false);
    for (const QString& line : shown) {
        ++score.lines;
        const int allowed = tolerance(line);
        // Answers the first read line that fits and is not yet claimed, or -1.
        const auto at = [&](const std::function<bool(const QString&)>& fits) {
            for (qsizetype i = 0; i < read.size(); ++i)
                if (!used[static_cast<std::size_t>(i)] && fits(read[i]))
                    return static_cast<int>(i);
            return -1;
        };
        if (const int i = at([&](const QString& r) { return r == line; }); i >= 0) {
            ++score.exact;
            ++score.whole;
            matchedAt.push_back(i);
            used[static_cast<std::size_t>(i)] = true;
        } else if (const int j = at([&](const QString& r) {
                       // The edit distance is never less than the difference in length, so
                       // checking that first spares the costly table without changing the result.
                       return std::abs(r.size() - line.size()) <= allowed && levenshtein(r, line) <= allowed;
                   });
                   j >= 0) {
            ++score.whole;
            matchedAt.push_back(j);
            used[static_cast<std::size_t>(j)] = true;
        } else if (at([&](const QString& r) {
                       // The read line must be clearly longer: for a line of 30 characters, which
                       // allows 3 edits, at least 36. It is not marked as used, because several
                       // shown lines may have run together in it and each of them should count as
                       // joined.
                       return r.size() > line.size() + allowed + 2 && distanceWithin(line, r) <= allowed;
                   }) >= 0) {
            ++score.joined;
        } else {
            qsizetype pieces = 0;
            // Claimed lines are looked at too, and a piece must itself be found within the shown
            // line. For 40 characters, pieces of 12 and 9 make 42 when doubled and count as split;
            // 9 and 8 make only 34 and the line is missing.
            for (const QString& r : read)
                if (r.size() >= 2 && r.size() < line.size() - allowed && distanceWithin(r, line) <= tolerance(r))
                    pieces += r.size();
            if (pieces * 2 >= line.size())
                ++score.split;
            else
                ++score.missing;
        }
    }
    // The longest run of matched lines in the shown order.
    std::vector<int> longest(matchedAt.size(), 1);
    // Each entry becomes the length of the longest rising run that ends there. Positions 0, 1, 5,
    // 2, 3 give 1, 2, 3, 3, 4, so four lines are in order. No position occurs twice, since a
    // matched line is marked as used.
    for (std::size_t i = 0; i < matchedAt.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (matchedAt[j] < matchedAt[i])
                longest[i] = std::max(longest[i], longest[j] + 1);
    // With no matches there is no largest element to read, hence the separate zero.
    score.inOrder = longest.empty() ? 0 : *std::max_element(longest.begin(), longest.end());
    return score;
}

} // namespace tessavane::testing
