#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace tessavane::desktop::testing {

/// Runs the event loop until the condition holds or the time is up; returns whether it held. A condition that holds
/// only for a moment (a window docked, then docked again) counts: it is not asked again after it held.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 5000) {
    const QDeadlineTimer deadline(timeoutMilliseconds);
    bool held = condition();
    if (held)
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        held = condition();
        if (held || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    return held;
}

/// Runs the event loop for a while, for notifications that would only arrive if something went wrong.
inline void runEventLoopFor(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

} // namespace tessavane::desktop::testing
