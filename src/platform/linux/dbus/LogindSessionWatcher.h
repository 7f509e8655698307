#pragma once

#include "platform/api/Session.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QDBusPendingCallWatcher;

namespace tessavane::desktop {

/// Sleep, wake and session switches from logind (org.freedesktop.login1) on the system bus: PrepareForSleep(true)
/// is willSleep, PrepareForSleep(false) didWake, and the session's Active property turning false or true is
/// sessionDidResignActive or sessionDidBecomeActive. The screens' sleep has no logind signal (the X server's screen
/// saver tells of it). Without a system bus or logind nothing ever arrives, and nothing is printed.
class LogindSessionWatcher final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(platform::SessionEvent)>;

    /// Subscribes to logind's signals; the handler is called on the main thread for each event.
    explicit LogindSessionWatcher(Handler handler);
    ~LogindSessionWatcher() override;

public slots:
    /// logind's Manager.PrepareForSleep: true before the machine sleeps, false after it woke.
    void handlePrepareForSleep(bool start);

    /// Properties.PropertiesChanged of the session object: a change of Active announces the session switch.
    void handlePropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                 const QStringList& invalidated);

private:
    void sessionFound(QDBusPendingCallWatcher* call);

    Handler m_handler;
    std::optional<bool> m_active;
};

} // namespace tessavane::desktop
