/*
 * Groups running applications by the desktop that holds their windows, each group in order of
 * recent use. groupAppsBySpace drives the work: it reads the desktops through getSpaces, filters
 * the window list into a map from process to window numbers, keeps the applications found in that
 * map, asks which desktops their windows lie on, and sorts each group with sortByMRU. The
 * comparison of two applications and the sorting of a list both end in keyBefore, so they follow
 * the same rules. No state is kept between calls.
 */
#include "DesktopGrouping.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace tessavane::tools {

namespace {

constexpr qint64 kGroupingFullscreenType = 4;
constexpr double kGroupingMinimumAlpha = 0.01;
constexpr double kGroupingMinimumSide = 50;
constexpr double kGroupingMinimumFinderSide = 100;

// The 64-bit identifier wins and the managed one stands in for it; the result is empty when a
// desktop has neither, and getSpaces then skips that desktop.
std::optional<quint64> spaceIdOf(const platform::DesktopSpace& space) {
    return space.id64 ? space.id64 : space.managedSpaceId;
}

/// Names compare by the UTF-8 bytes of their composed normal form: code-point order, no locale.
QByteArray nameKey(const platform::RunningApplication& application) {
    // Without the composed form, "é" stored as one character and "é" stored as "e" plus an accent
    // would give different bytes and sort apart.
    return application.localizedName.normalized(QString::NormalizationForm_C).toUtf8();
}

// Plain char may be signed, which would put the bytes of non-ASCII letters before ASCII. As
// unsigned values, "Z" (0x5A) comes before "é" (0xC3 0xA9).
bool bytesBefore(const QByteArray& a, const QByteArray& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// Holds the sort values ready-made, so that sortByMRU normalizes each name once and not again at
// every comparison.
struct MruSortKey {
    qint64 pid = 0;
    qint64 mruIndex = 0;
    std::optional<QDateTime> launchDate;
    QByteArray name;
};

bool keyBefore(const MruSortKey& a, const MruSortKey& b) {
    // Two entries of one process tie whatever their other fields say, so a stable sort leaves them
    // in their given order.
    if (a.pid == b.pid)
        return false;
    if (a.mruIndex != b.mruIndex)
        return a.mruIndex < b.mruIndex;
    if (a.launchDate && b.launchDate && *a.launchDate != *b.launchDate)
        return *a.launchDate > *b.launchDate;
    if (a.name == b.name)
        return false;
    return bytesBefore(a.name, b.name);
}

// Yields the first position of the process, so a repeated entry counts at its most recent use. An
// absent process gets the largest value and thus sorts after every listed one.
qint64 mruIndexOf(qint64 pid, const std::vector<qint64>& mruPIDs) {
    const auto it = std::find(mruPIDs.begin(), mruPIDs.end(), pid);
    return it == mruPIDs.end() ? std::numeric_limits<qint64>::max() : qint64(it - mruPIDs.begin());
}

// An unset `onDesktops` means that no desktop reading is at hand: the last test is then skipped
// and off-screen windows pass. A window without an alpha value also passes the opacity test.
bool windowQualifies(const platform::WindowInfo& window, const std::optional<QSet<qint64>>& onDesktops) {
    if (window.layer != 0 || window.ownerPid == 0)
        return false;
    if (window.alpha && *window.alpha < kGroupingMinimumAlpha)
        return false;
    // Finder windows need 100 on both sides, others 50: an 80 × 300 window counts for another
    // application but not for the Finder.
    const double minimum =
        window.ownerName == QStringLiteral("Finder") ? kGroupingMinimumFinderSide : kGroupingMinimumSide;
    if (window.bounds.width() < minimum || window.bounds.height() < minimum)
        return false;
    if (onDesktops && !window.onScreen && !onDesktops->contains(window.number))
        return false;
    return true;
}

} // namespace

SpacesReading getSpaces(platform::Desktops& desktops) {
    SpacesReading reading;
    const auto displays = desktops.displayDesktops();
    if (!displays)
        return reading;
    for (const platform::DisplayDesktops& display : *displays) {
        // Set before this display's desktops are walked, because `isCurrent` below compares with
        // it. A later display overwrites it, but the desktops already marked keep their flag, so
        // several entries can be current at once.
        if (display.currentSpace)
            if (const auto current = spaceIdOf(*display.currentSpace))
                reading.currentSpaceID = current;
        // Numbering restarts on each display, and only ordinary desktops advance it: desktop,
        // full-screen, desktop gives "Desktop 1", "Fullscreen", "Desktop 2". A desktop without an
        // identifier uses up no number either.
        int counter = 1;
        for (const platform::DesktopSpace& space : display.spaces) {
            const auto id = spaceIdOf(space);
            if (!id)
                continue;
            SpaceInfo info;
            info.id = *id;
            if (space.type == kGroupingFullscreenType) {
                info.spaceNumber = 0;
                info.isFullscreen = true;
                info.name = QStringLiteral("Fullscreen");
            } else {
                info.spaceNumber = counter;
                info.name = QStringLiteral("Desktop %1").arg(counter);
                ++counter;
            }
            info.isCurrent = reading.currentSpaceID && *reading.currentSpaceID == info.id;
            reading.spaces.push_back(info);
        }
    }
    return reading;
}

bool isOrderedBeforeMRU(const platform::RunningApplication& a, const platform::RunningApplication& b,
                        const std::vector<qint64>& mruPIDs) {
    // Each call searches the list and normalizes both names, which suits a single pair; sortByMRU
    // prepares the keys beforehand for whole lists.
    return keyBefore({a.processIdentifier, mruIndexOf(a.processIdentifier, mruPIDs), a.launchDate, nameKey(a)},
                     {b.processIdentifier, mruIndexOf(b.processIdentifier, mruPIDs), b.launchDate, nameKey(b)});
}

void sortByMRU(std::vector<platform::RunningApplication>& apps, const std::vector<qint64>& mruPIDs) {
    QHash<qint64, qint64> mruIndex;
    // Walks from the back because a later insert replaces an earlier one, leaving the lowest index
    // for a repeated process, as in mruIndexOf. For {7, 9, 7}, process 7 is first stored with 2
    // and ends with 0.
    for (size_t index = mruPIDs.size(); index-- > 0;)
        mruIndex.insert(mruPIDs[index], qint64(index));
    // Pairs each key with its position in `apps`, so only keys are shuffled while sorting. Every
    // position occurs once, so each application is moved out exactly once afterwards.
    std::vector<std::pair<MruSortKey, size_t>> keyed;
    keyed.reserve(apps.size());
    for (size_t index = 0; index < apps.size(); ++index) {
        const auto& application = apps[index];
        keyed.push_back({{application.processIdentifier,
                          mruIndex.value(application.processIdentifier, std::numeric_limits<qint64>::max()),
                          application.launchDate, nameKey(application)},
                         index});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return keyBefore(a.first, b.first); });
    std::vector<platform::RunningApplication> sorted;
    sorted.reserve(apps.size());
    for (const auto& entry : keyed)
        sorted.push_back(std::move(apps[entry.second]));
    apps = std::move(sorted);
}

std::vector<AppSwitcherSpaceGroup> groupAppsBySpace(const DesktopGroupingServices& services,
                                                    const std::vector<platform::RunningApplication>& apps,
                                                    const std::vector<qint64>& mruPIDs,
                                                    const std::optional<QString>& ownBundleIdentifier,
                                                    QHash<qint64, std::vector<qint64>>* windowsByProcessOut) {
    const SpacesReading spaces = getSpaces(services.desktops);

    // Stays unset when windows cannot be listed by desktop, no desktops are known, or the answer
    // is absent or empty. Taking an empty answer literally would drop every off-screen window.
    std::optional<QSet<qint64>> onDesktops;
    if (services.desktops.canListWindowsOnDesktops() && !spaces.spaces.empty()) {
        std::vector<quint64> ids;
        for (const SpaceInfo& space : spaces.spaces)
            ids.push_back(space.id);
        const auto numbers = services.desktops.windowsOnDesktops(ids);
        if (numbers && !numbers->empty())
            onDesktops = QSet<qint64>(numbers->begin(), numbers->end());
    }

    QHash<qint64, std::vector<qint64>> windowsByProcess;
    // Off-screen windows are requested too, since windows on desktops not currently shown are
    // among them. An entry is created only together with its first window, so being in the map
    // means having at least one.
    for (const platform::WindowInfo& window :
         services.windows.windowList({.onScreenOnly = false, .excludeDesktopElements = true}))
        if (windowQualifies(window, onDesktops))
            windowsByProcess[window.ownerPid].push_back(window.number);
    // Copied before applications are filtered and before any return, so the caller also gets the
    // windows of hidden or otherwise left-out processes, even when no group results.
    if (windowsByProcessOut)
        *windowsByProcessOut = windowsByProcess;

    std::vector<platform::RunningApplication> candidates;
    for (const platform::RunningApplication& application : apps) {
        // Both sides may be absent, and two absent identifiers are equal: without an own
        // identifier, applications that lack one are skipped.
        if (application.terminated || application.hidden || application.bundleIdentifier == ownBundleIdentifier)
            continue;
        if (!windowsByProcess.contains(application.processIdentifier))
            continue;
        candidates.push_back(application);
    }

    if (spaces.spaces.empty()) {
        if (candidates.empty())
            return {};
        sortByMRU(candidates, mruPIDs);
        return {{QStringLiteral("all"), std::nullopt, QStringLiteral("All Apps"), true, std::move(candidates)}};
    }

    QHash<quint64, std::vector<platform::RunningApplication>> byDesktop;
    const size_t knownCount = spaces.spaces.size();
    // Every application's desktops are asked together.
    std::vector<std::optional<std::vector<quint64>>> answers(candidates.size());
    if (services.desktops.canListDesktopsOfWindows()) {
        // Set n holds the windows of candidate n, and answer n is read back for the same
        // candidate, so the order must not change in between.
        std::vector<std::vector<qint64>> windowSets;
        windowSets.reserve(candidates.size());
        for (const platform::RunningApplication& application : candidates)
            windowSets.push_back(windowsByProcess.value(application.processIdentifier));
        answers = services.desktops.desktopsOfWindowSets(windowSets);
        // Pads a short answer with empty entries, which count as no answer, so that indexing by
        // candidate stays within range.
        answers.resize(candidates.size());
    }
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const platform::RunningApplication& application = candidates[index];
        const std::optional<std::vector<quint64>>& answer = answers[index];
        if (!answer || answer->empty())
            continue;
        // Repeated desktops must not inflate the count: with 3 known desktops, {5, 5, 6} names
        // only 2 and is not taken as being everywhere.
        const QSet<quint64> distinct(answer->begin(), answer->end());
        std::optional<quint64> target;
        // An application on at least as many desktops as are known goes under the current one, or
        // the first if none is current. With a single known desktop this rule would always apply,
        // so the ordinary match below decides.
        if (knownCount >= 2 && size_t(distinct.size()) >= knownCount) {
            target = spaces.currentSpaceID ? *spaces.currentSpaceID : spaces.spaces.front().id;
        } else {
            // The first match in display order wins, which keeps an application with windows on
            // several desktops in one group. Without a match it appears in no group.
            for (const SpaceInfo& space : spaces.spaces)
                if (distinct.contains(space.id)) {
                    target = space.id;
                    break;
                }
        }
        if (target)
            byDesktop[*target].push_back(application);
    }

    std::vector<AppSwitcherSpaceGroup> groups;
    for (const SpaceInfo& space : spaces.spaces) {
        auto it = byDesktop.find(space.id);
        if (it == byDesktop.end() || it->empty())
            continue;
        std::vector<platform::RunningApplication> members = std::move(*it);
        // Removing the entry keeps a desktop identifier that is listed twice from producing a
        // second group.
        byDesktop.erase(it);
        sortByMRU(members, mruPIDs);
        groups.push_back(
            {QStringLiteral("space_%1").arg(space.id), space.id, space.name, space.isCurrent, std::move(members)});
    }
    return groups;
}

} // namespace tessavane::tools
