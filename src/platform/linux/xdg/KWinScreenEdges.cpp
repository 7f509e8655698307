/*
 * Turns the text of KWin's settings file into a list of the screen corners that trigger something,
 * each with the name of its function. One pass over the lines remembers the current section,
 * because the section decides how an entry is read: as a corner name with an action, or as a list
 * of border numbers whose function comes from the section's own name. Both kinds end in the same
 * step, which keeps one function for each corner. The text is passed in by the caller, so nothing
 * is read from disk here.
 */
#include "KWinScreenEdges.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessavane::desktop {

namespace {

using Corner = platform::DesktopHotCorner::Corner;

const QString kPlasma = QStringLiteral("KDE Plasma");
const QString kScreenEdgesPage = QStringLiteral("the Screen Edges page of System Settings");

// "[ElectricBorders]" names a corner by its place.
std::optional<Corner> cornerNamed(const QString& key) {
    if (key == QStringLiteral("TopLeft"))
        return Corner::topLeft;
    if (key == QStringLiteral("TopRight"))
        return Corner::topRight;
    if (key == QStringLiteral("BottomLeft"))
        return Corner::bottomLeft;
    if (key == QStringLiteral("BottomRight"))
        return Corner::bottomRight;
    return std::nullopt;
}

// The "BorderActivate…" lists name borders by KWin's numbers: 0 top, 1 top right, 2 right, 3 bottom right,
// 4 bottom, 5 bottom left, 6 left, 7 top left.
std::optional<Corner> cornerNumbered(int number) {
    switch (number) {
    case 7:
        return Corner::topLeft;
    case 1:
        return Corner::topRight;
    case 5:
        return Corner::bottomLeft;
    case 3:
        return Corner::bottomRight;
    default:
        return std::nullopt;
    }
}

// An action without a case here is shown under its raw settings value rather than dropped.
QString borderActionName(const QString& value) {
    if (value == QStringLiteral("ShowDesktop"))
        return QStringLiteral("Show Desktop");
    if (value == QStringLiteral("LockScreen"))
        return QStringLiteral("Lock Screen");
    if (value == QStringLiteral("ActivityManager"))
        return QStringLiteral("Activity Manager");
    if (value == QStringLiteral("ApplicationLauncher"))
        return QStringLiteral("Application Launcher");
    return value;
}

// What a section that lists borders does: the task switcher, or the effect or script it is named after.
QString sectionFunction(const QString& section) {
    if (section.startsWith(QStringLiteral("TabBox")))
        return QStringLiteral("Task Switcher");
    // Only the first dash separates, so "Script-my-tool" gives "my-tool" and then "My-tool"; a
    // section without a dash keeps its whole name.
    const qsizetype dash = section.indexOf(u'-');
    QString name = dash < 0 ? section : section.mid(dash + 1);
    if (name == QStringLiteral("overview"))
        return QStringLiteral("Overview");
    if (name == QStringLiteral("windowview"))
        return QStringLiteral("Window View");
    if (name == QStringLiteral("desktopgrid"))
        return QStringLiteral("Desktop Grid");
    // A section ending in its only dash, such as "Effect-", leaves an empty name, which has no
    // first character to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace

std::vector<platform::DesktopHotCorner> kwinCornerEdges(const QByteArray& kwinrc) {
    std::vector<platform::DesktopHotCorner> corners;
    // The first entry in file order to claim a corner keeps it, and later claims are ignored. The
    // result therefore holds at most four corners, in the order they were found.
    const auto take = [&](Corner corner, const QString& function) {
        for (const auto& taken : corners)
            if (taken.corner == corner)
                return;
        corners.push_back({corner, kPlasma, function, kScreenEdgesPage});
    };
    QString section;
    for (const QByteArray& rawLine : kwinrc.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // "[Group][Subgroup]" counts by its first group.
            section = line.mid(1, line.indexOf(u']') - 1);
            continue;
        }
        // The first equals sign splits the line, so further ones stay part of the value.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        QString key = line.left(equals).trimmed();
        // "Key[$i]" marks an entry the user cannot change; it names the same entry.
        if (const qsizetype mark = key.indexOf(u'['); mark >= 0)
            key.truncate(mark);
        const QString value = line.mid(equals + 1).trimmed();
        // Inside this section keys are read only as corner names; a "BorderActivate" key here
        // would not reach the other branch.
        if (section == QStringLiteral("ElectricBorders")) {
            // An empty value or "None" must not claim the corner, or it would block a function
            // that a later section assigns to it.
            if (const auto corner = cornerNamed(key); corner && !value.isEmpty() && value != QStringLiteral("None"))
                take(*corner, borderActionName(value));
        } else if (key.startsWith(QStringLiteral("BorderActivate")) ||
                   key.startsWith(QStringLiteral("BorderAlternativeActivate"))) {
            // Under "[Effect-overview]", "BorderActivate=7,2,1" gives the top left and top right
            // corners the function "Overview"; 2 is a side, not a corner, and is passed over, as
            // is an item that is no number.
            for (const QString& item : value.split(u',', Qt::SkipEmptyParts)) {
                bool isNumber = false;
                const int number = item.trimmed().toInt(&isNumber);
                if (const auto corner = isNumber ? cornerNumbered(number) : std::nullopt)
                    take(*corner, sectionFunction(section));
            }
        }
    }
    return corners;
}

} // namespace tessavane::desktop
