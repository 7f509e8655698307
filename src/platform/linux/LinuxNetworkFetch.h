#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/NetworkFetch.h"

#include "plugins/PluginLibrary.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tessavane::desktop {

/// Fetches over HTTP and HTTPS with a `QNetworkAccessManager` that lives in the main thread, made with the first
/// request (Qt's network access is a library loaded then, not at start). Qt's default redirect policy applies:
/// redirects are followed, never from https to http. A request that has not finished within a minute of silence ends
/// as a transport failure; without the network library every request is one.
class LinuxNetworkFetch final : public platform::NetworkFetch {
public:
    /// Create on the main thread. Answers are handed to the background queue, which must outlive this object.
    explicit LinuxNetworkFetch(platform::BackgroundQueue& background);
    /// Requests still in flight are abandoned: their completions never run.
    ~LinuxNetworkFetch() override;
    LinuxNetworkFetch(const LinuxNetworkFetch&) = delete;
    LinuxNetworkFetch& operator=(const LinuxNetworkFetch&) = delete;

    /// Any answer that carries an HTTP status counts, whatever the status; anything else (a refused connection, one
    /// closed before a response, a refused redirect, an address that is not http or https) is a failure.
    void get(const QUrl& address, Completion done) override;
    /// The request is aborted when its answer has not fully arrived within the limit.
    void getWithin(const QUrl& address, double timeLimitSeconds, Completion done) override;

private:
    // On the main thread: hands the request to the fetcher, made on first use.
    void start(const QUrl& address, std::optional<double> timeLimitSeconds, Completion done);

    platform::BackgroundQueue& m_background;
    PluginLibrary m_plugin;
    // Lives in the main thread: requests from other threads are posted to it.
    QObject m_mainThread;
    std::unique_ptr<platform::NetworkFetch> m_fetch;
};

} // namespace tessavane::desktop
