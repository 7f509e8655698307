#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/NetworkFetch.h"

#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace tessavane::sim {

/// A network of scripted answers. Each request is recorded and answered on the background queue, so the answer
/// arrives when the test drains it. An address without a script gets no answer (a transport failure).
class SimNetworkFetch final : public platform::NetworkFetch {
public:
    explicit SimNetworkFetch(platform::BackgroundQueue& background);

    void get(const QUrl& address, Completion done) override;
    /// Answers as `get` does, unless the address's answer is scripted to take longer than the limit.
    void getWithin(const QUrl& address, double timeLimitSeconds, Completion done) override;

    /// Answers every later request for the address with this status and body.
    void script(const QUrl& address, int statusCode, QByteArray body);
    /// Requests for the address get no answer from now on.
    void failRequests(const QUrl& address);
    /// The answer for the address takes this long to arrive (seconds; 0 by default).
    void scriptDuration(const QUrl& address, double seconds);
    /// Every address asked for, in order.
    std::vector<QUrl> requests() const;
    /// The time limit of each request, in the order of `requests` (absent: none).
    std::vector<std::optional<double>> timeLimits() const;

private:
    platform::BackgroundQueue& m_background;
    mutable std::mutex m_mutex;
    std::map<QString, platform::FetchResponse> m_scripts;
    std::map<QString, double> m_durations;
    std::vector<QUrl> m_requests;
    std::vector<std::optional<double>> m_timeLimits;
    void answer(const QUrl& address, std::optional<double> timeLimit, Completion done);
};

} // namespace tessavane::sim
