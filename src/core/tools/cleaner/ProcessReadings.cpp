/*
 * Gathers facts about windows, processes and installed applications from the platform services and
 * reduces them to simple answers. Window owners come from the window list, but only once the
 * desktops show that the list can be relied on. Ancestor walks run over a ProcessTree already in
 * memory, and both the window test and the evidence for ambiguous names build on them.
 */
#include "ProcessReadings.h"

#include <unordered_set>

namespace tessavane::tools {

namespace {

constexpr double kWindowOwnerMinimumAlpha = 0.01;
constexpr double kWindowOwnerMinimumSide = 50.0;

// The process a window protects: its owner, or the one it names without saying the machine (a local client that
// left the machine out would otherwise lose a process whose window is open; protecting a stranger costs nothing).
qint64 windowOwnerProtected(const platform::WindowInfo& window) {
    return window.ownerPid > 0 ? window.ownerPid : window.ownerPidOfUnnamedMachine;
}

bool countsAsWindowOwnerWindow(const platform::WindowInfo& window) {
    // Layer 0 is where ordinary windows lie; a window with no positive pid from either source has
    // nobody to protect.
    if (window.layer != 0 || windowOwnerProtected(window) <= 0)
        return false;
    // A window that reports no alpha passes; one at 0.005 does not.
    if (window.alpha && *window.alpha < kWindowOwnerMinimumAlpha)
        return false;
    // A window that gives no size is accepted.
    if (!window.bounds.isNull() &&
        (window.bounds.width() < kWindowOwnerMinimumSide || window.bounds.height() < kWindowOwnerMinimumSide))
        return false;
    return true;
}

bool windowOwnersNamesAnyDesktop(const std::vector<platform::DisplayDesktops>& displays) {
    for (const platform::DisplayDesktops& display : displays) {
        // A display counts through its current desktop or any listed one, so a single identifier
        // on one display is enough.
        if (display.currentSpace && spaceID(*display.currentSpace))
            return true;
        for (const platform::DesktopSpace& space : display.spaces)
            if (spaceID(space))
                return true;
    }
    return false;
}

} // namespace

std::optional<QSet<qint64>> windowOwnerPIDs(platform::Windows& windows, platform::Desktops& desktops) {
    const auto displays = desktops.displayDesktops();
    // Absent and empty differ: absent means the windows are unknown, an empty set means they were
    // read and none qualified.
    if (!displays || !windowOwnersNamesAnyDesktop(*displays))
        return std::nullopt;
    QSet<qint64> owners;
    for (const platform::WindowInfo& window :
         windows.windowList({.onScreenOnly = false, .excludeDesktopElements = true}))
        if (countsAsWindowOwnerWindow(window))
            owners.insert(windowOwnerProtected(window));
    return owners;
}

std::optional<quint64> spaceID(const platform::DesktopSpace& space) {
    if (space.managedSpaceId)
        return space.managedSpaceId;
    return space.id64;
}

std::vector<qint64> ancestorPIDs(const ProcessTree& tree, qint64 pid, int levels) {
    std::vector<qint64> ancestors;
    // Starts with the process itself, so a parent chain that loops back, as changed or reused pids
    // could produce, ends the walk.
    std::unordered_set<qint64> visited{pid};
    qint64 current = pid;
    for (int level = 0; level < levels; ++level) {
        const platform::ProcessEntry* entry = tree.entry(current);
        if (!entry)
            break;
        const qint64 parent = entry->parent;
        // With parents 900 → 700 → 1, the walk from 900 gives just 700. A parent is added before
        // its own entry is looked up, so the last ancestor may be one the tree does not hold.
        if (parent <= 1 || !visited.insert(parent).second)
            break;
        ancestors.push_back(parent);
        current = parent;
    }
    return ancestors;
}

std::optional<QString> processPath(platform::ProcessTable& table, qint64 pid) {
    return table.executablePath(pid);
}

std::optional<QString> processArguments(platform::ProcessTable& table, qint64 pid) {
    return table.argumentText(pid);
}

bool extendsBundleID(const QString& id, const QString& prefix) {
    // The dot check keeps "org.sample.apple" from extending "org.sample.app", while
    // "org.sample.app.helper" does.
    return id == prefix || (id.size() > prefix.size() && id.startsWith(prefix) && id.at(prefix.size()) == u'.');
}

bool containsBundleID(const QString& bundleID, const QSet<QString>& lowerCasedIDs) {
    const QString id = bundleID.toLower();
    // The members are compared as they are, so they must be lower-cased beforehand. The direction
    // matters: the member "org.sample.app.helper" matches the id "org.sample.app", but the member
    // "org.sample" does not.
    for (const QString& member : lowerCasedIDs)
        if (extendsBundleID(member, id))
            return true;
    return false;
}

bool isAppInstalled(const platform::Launcher& launcher, const QString& bundleID) {
    if (launcher.installedApplication(bundleID))
        return true;
    // The Community edition has an id of its own, so it is looked up separately when the given id
    // is not found.
    if (bundleID.contains(QStringLiteral("jetbrains.intellij")))
        return launcher.installedApplication(QStringLiteral("com.jetbrains.intellij.ce")).has_value();
    return false;
}

bool hasAncestorWithWindow(const ProcessTree& tree, qint64 pid, const QSet<qint64>& windowOwners) {
    for (const qint64 ancestor : ancestorPIDs(tree, pid))
        if (windowOwners.contains(ancestor))
            return true;
    return false;
}

AmbiguousEvidence makeEvidence(platform::ProcessTable& table, const ProcessTree& tree, qint64 pid,
                               const QString& name) {
    AmbiguousEvidence evidence{name, processPath(table, pid), processArguments(table, pid), {}};
    for (const qint64 ancestor : ancestorPIDs(tree, pid))
        if (auto path = processPath(table, ancestor))
            evidence.ancestorPaths.append(*path);
    return evidence;
}

} // namespace tessavane::tools
