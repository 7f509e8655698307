/*
 * Checks how sleep and session signals from logind become session events. The handler methods are
 * called directly with the arguments a D-Bus signal would bring, and the callback collects the
 * events in order, so no real signal is needed.
 */
#include "platform/linux/dbus/LogindSessionWatcher.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

#include <vector>

namespace tessavane::desktop {
namespace {

using platform::SessionEvent;

TEST(LogindSessionWatcher, mapsSleepAndSessionSignalsToEvents) {
    std::vector<SessionEvent> events;
    LogindSessionWatcher watcher([&](SessionEvent event) { events.push_back(event); });
    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    const auto active = [](QVariant value) { return QVariantMap{{QStringLiteral("Active"), value}}; };

    watcher.handlePrepareForSleep(true);
    watcher.handlePrepareForSleep(false);
    // The first "false" already produces an event, so the watcher starts out regarding the session
    // as active.
    watcher.handlePropertiesChanged(session, active(false), {});
    watcher.handlePropertiesChanged(session, active(false), {}); // no switch
    // Values in a D-Bus property map can arrive wrapped in a QDBusVariant, which has to be
    // unwrapped before the bool is read.
    watcher.handlePropertiesChanged(session, active(QVariant::fromValue(QDBusVariant(true))), {});
    // Nothing about the session's activity:
    watcher.handlePropertiesChanged(QStringLiteral("org.freedesktop.login1.User"), active(false), {});
    watcher.handlePropertiesChanged(session, {{QStringLiteral("IdleHint"), true}}, {QStringLiteral("Active")});
    watcher.handlePropertiesChanged(session, active(QStringLiteral("no")), {});
    // The session is already active, so this adds nothing. Had one of the three calls before it
    // wrongly made the session inactive, an extra event would appear here.
    watcher.handlePropertiesChanged(session, active(true), {});

    EXPECT_EQ(events,
              (std::vector<SessionEvent>{SessionEvent::willSleep, SessionEvent::didWake,
                                         SessionEvent::sessionDidResignActive, SessionEvent::sessionDidBecomeActive}));
}

} // namespace
} // namespace tessavane::desktop
