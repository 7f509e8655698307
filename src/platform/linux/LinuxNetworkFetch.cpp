/*
 * Brings each request to the main thread, makes the real fetcher there from a plugin on first use,
 * and passes the request on with a time limit. `get` and `getWithin` both end in `start` and
 * differ only in whether they bring a limit of their own. Because `start` runs on one thread,
 * `m_fetch` needs no lock.
 */
#include "LinuxNetworkFetch.h"

#include "plugins/NetworkFetchPlugin.h"

#include <QThread>

#include <algorithm>

namespace tessavane::desktop {

LinuxNetworkFetch::LinuxNetworkFetch(platform::BackgroundQueue& background, Limits limits)
    : m_background(background)
    , m_limits(limits)
    , m_plugin(QString::fromLatin1(kNetworkFetchPlugin)) {}

LinuxNetworkFetch::~LinuxNetworkFetch() = default;

void LinuxNetworkFetch::get(const QUrl& address, Completion done) {
    if (QThread::currentThread() == m_mainThread.thread()) {
        start(address, std::nullopt, std::move(done));
        return;
    }
    // The receiver is a member, so a call still queued when this object is destroyed is dropped
    // with it.
    QMetaObject::invokeMethod(
        &m_mainThread,
        [this, address, done = std::move(done)]() mutable { start(address, std::nullopt, std::move(done)); },
        Qt::QueuedConnection);
}

void LinuxNetworkFetch::getWithin(const QUrl& address, double timeLimitSeconds, Completion done) {
    if (QThread::currentThread() == m_mainThread.thread()) {
        start(address, timeLimitSeconds, std::move(done));
        return;
    }
    QMetaObject::invokeMethod(
        &m_mainThread,
        [this, address, timeLimitSeconds, done = std::move(done)]() mutable {
            start(address, timeLimitSeconds, std::move(done));
        },
        Qt::QueuedConnection);
}

void LinuxNetworkFetch::start(const QUrl& address, std::optional<double> timeLimitSeconds, Completion done) {
    // A failed attempt leaves `m_fetch` empty, so the next request asks the plugin again.
    if (!m_fetch)
        if (const auto create = m_plugin.function<CreateNetworkFetch>(kCreateNetworkFetch))
            m_fetch.reset(create(m_background, m_limits.maxBodyBytes));
    if (!m_fetch) {
        // Without the network library no server can answer.
        m_background.run([done = std::move(done)] {
            if (done)
                done(std::nullopt);
        });
        return;
    }
    // Every request has a deadline: a server that sends a byte now and then would otherwise keep it open for good.
    const double limit = timeLimitSeconds ? std::min(*timeLimitSeconds, m_limits.maxSeconds) : m_limits.maxSeconds;
    // With a maximum of 60 seconds, 10 stays 10, while 300 or no limit gives 60.
    m_fetch->getWithin(address, limit, std::move(done));
}

} // namespace tessavane::desktop
