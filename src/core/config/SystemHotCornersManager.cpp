/*
 * Finds out which display corners the system already uses and keeps the answer for the rest of the
 * program. readSystemHotCorners() builds a fresh map from the Dock's settings and the desktop's
 * announcements. refresh() stores it first in the cache behind the lock, then hands it to the main
 * thread for publishing. Look-ups through occupant() use the cache, so they can see a new reading
 * before subscribers do.
 */
#include "SystemHotCornersManager.h"

#include <QUrl>

namespace tessavane {

namespace {

const QString kDockDomain = QStringLiteral("com.apple.dock");

CornerPosition::Corner cornerOf(platform::DesktopHotCorner::Corner corner) {
    using D = platform::DesktopHotCorner::Corner;
    switch (corner) {
    case D::topLeft:
        return CornerPosition::Corner::topLeft;
    case D::topRight:
        return CornerPosition::Corner::topRight;
    case D::bottomLeft:
        return CornerPosition::Corner::bottomLeft;
    case D::bottomRight:
        return CornerPosition::Corner::bottomRight;
    }
    // Reached only if the value is none of the four enumerators; the function must still return
    // something.
    return CornerPosition::Corner::topLeft;
}

} // namespace

OccupiedCorners readSystemHotCorners(platform::PreferenceDomains& domains) {
    using C = CornerPosition::Corner;
    static const std::pair<C, QString> keys[] = {{C::topLeft, QStringLiteral("wvous-tl-corner")},
                                                 {C::topRight, QStringLiteral("wvous-tr-corner")},
                                                 {C::bottomLeft, QStringLiteral("wvous-bl-corner")},
                                                 {C::bottomRight, QStringLiteral("wvous-br-corner")}};
    // Synchronized once, ahead of the loop, so that the four reads below follow it.
    domains.synchronize(kDockDomain);
    OccupiedCorners occupied;
    for (const auto& [corner, key] : keys) {
        const auto value = domains.copyValue(kDockDomain, key);
        if (!value)
            continue;
        // Only numbers count; a number is read as an integer the way the Dock stores it.
        std::optional<qint64> code = value->integer();
        // A value that is not an integer but is a real number gets a second chance through its
        // integer reading; other types leave the code empty and the corner is skipped.
        if (!code && value->real())
            code = value->integerReading();
        if (!code)
            continue;
        // A code that stands for no action adds no key, which keeps the rule that a key in the map
        // means a taken corner.
        if (auto action = SystemHotCornerAction::fromDockCode(*code))
            occupied.insert_or_assign(corner, *action);
    }
    // Runs after the Dock's codes so that the desktop's entry replaces theirs. The action type has
    // no default constructor, so operator[] could not be used here.
    for (const platform::DesktopHotCorner& taken : domains.desktopHotCorners())
        occupied.insert_or_assign(cornerOf(taken.corner),
                                  SystemHotCornerAction::ofDesktop(taken.desktop, taken.function, taken.switchedOffIn));
    return occupied;
}

void openDesktopAndDockSettings(platform::Launcher& launcher) {
    const QUrl pane(QStringLiteral("x-apple.systempreferences:com.apple.Desktop-Settings.extension"), QUrl::StrictMode);
    // The second address is tried only when the first is invalid or the launcher reports that it
    // did not open.
    if (pane.isValid() && launcher.openUrl(pane))
        return;
    launcher.openUrl(QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.expose")));
}

SystemHotCornersManager::SystemHotCornersManager(platform::MainQueue& mainQueue, platform::PreferenceDomains& domains,
                                                 platform::RunningApplications& runningApplications)
    : occupiedCorners(mainQueue)
    , m_mainQueue(mainQueue)
    , m_domains(domains) {
    // Fills the cache before any subscription exists, so occupant() has an answer as soon as
    // construction ends.
    refresh();
    // The subscription dies with the manager, so the observer never outlives it.
    m_cancellables.push_back(runningApplications.onApplicationDidBecomeActive([this] { refresh(); }));
    m_cancellables.push_back(domains.onDesktopHotCornersChange([this] { refresh(); }));
}

void SystemHotCornersManager::refresh() {
    OccupiedCorners fresh = readSystemHotCorners(m_domains);
    {
        // The inner block releases the lock before publishing. The mutex is not recursive, so a
        // subscriber that calls occupant() while the lock was held on the same thread would
        // deadlock.
        std::lock_guard lock(m_lock);
        m_cachedOccupied = fresh;
    }
    // The manager is destroyed on the main thread, so it cannot go between the check and the assignment.
    m_mainQueue.runOnMainThread([this, alive = std::weak_ptr<const bool>(m_alive), fresh = std::move(fresh)] {
        if (!alive.expired())
            occupiedCorners.set(fresh);
    });
}

std::optional<SystemHotCornerAction> SystemHotCornersManager::occupant(CornerPosition::Corner position) const {
    std::lock_guard lock(m_lock);
    if (auto it = m_cachedOccupied.find(position); it != m_cachedOccupied.end())
        return it->second;
    // Returning a copy means that a later refresh cannot change what the caller holds.
    return std::nullopt;
}

} // namespace tessavane
