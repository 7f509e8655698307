#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/NetworkFetch.h"

#include "plugins/PluginLibrary.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tessavane::desktop {

/// The bounds of every request of a `LinuxNetworkFetch`.
struct NetworkFetchLimits {
    /// The largest body kept, in bytes (after any content decoding). The update feed and the speed-test script are a
    /// few kilobytes.
    qint64 maxBodyBytes = qint64{4} * 1024 * 1024;
    /// The longest a whole request may take, in seconds; `getWithin` may only shorten it.
    double maxSeconds = 60.0;
};

/// Fetches over HTTP and HTTPS with a `QNetworkAccessManager` that lives in the main thread, made with the first
/// request (Qt's network access is a library loaded then, not at start). Qt's default redirect policy applies:
/// redirects are followed, never from https to http. A request that has not finished within a minute of silence ends
/// as a transport failure; without the network library every request is one. Every request is bounded: a body
/// larger than the size limit or an answer that takes longer than the time limit, however steadily it trickles in,
/// is aborted and ends as a transport failure, so that no server can fill the memory or hold a request open.
class LinuxNetworkFetch final : public platform::NetworkFetch {
public:
    using Limits = NetworkFetchLimits;

    /// Create on the main thread. Answers are handed to the background queue, which must outlive this object.
    explicit LinuxNetworkFetch(platform::BackgroundQueue& background, Limits limits = {});
    /// Requests still in flight are abandoned: their completions never run.
    ~LinuxNetworkFetch() override;
    LinuxNetworkFetch(const LinuxNetworkFetch&) = delete;
    LinuxNetworkFetch& operator=(const LinuxNetworkFetch&) = delete;

    /// Any answer that carries an HTTP status counts, whatever the status, while it keeps within the limits;
    /// anything else (a refused connection, one closed before a response, a refused redirect, an address that is not
    /// http or https, a body over the size limit, an answer over the time limit) is a failure.
    void get(const QUrl& address, Completion done) override;
    /// The request is aborted when its answer has not fully arrived within the given limit or the fetcher's own,
    /// whichever is shorter.
    void getWithin(const QUrl& address, double timeLimitSeconds, Completion done) override;

private:
    // On the main thread: hands the request to the fetcher, made on first use.
    void start(const QUrl& address, std::optional<double> timeLimitSeconds, Completion done);

    platform::BackgroundQueue& m_background;
    const Limits m_limits;
    PluginLibrary m_plugin;
    // Lives in the main thread: requests from other threads are posted to it.
    QObject m_mainThread;
    std::unique_ptr<platform::NetworkFetch> m_fetch;
};

} // namespace tessavane::desktop
