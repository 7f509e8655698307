#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace tessavane::desktop::testing {

/// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 5000) {
    const QDeadlineTimer deadline(timeoutMilliseconds);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    if (!condition())
        loop.exec();
    return condition();
}

/// Runs the event loop for a while, for notifications that would only arrive if something went wrong.
inline void runEventLoopFor(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

} // namespace tessavane::desktop::testing
