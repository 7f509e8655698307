#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <optional>

namespace tessavane::platform {

/// What a server answered: its status code and the body, whatever the status.
struct FetchResponse {
    int statusCode = 0;
    QByteArray body;

    friend bool operator==(const FetchResponse&, const FetchResponse&) = default;
};

/// Fetching documents from the network.
class NetworkFetch {
public:
    /// Nothing when the server gave no answer: unreachable, a broken or closed connection, a refused redirect.
    using Completion = std::function<void(std::optional<FetchResponse>)>;
    virtual ~NetworkFetch() = default;

    /// Asks for the address with GET and returns at once. `done` runs once, on the background queue (never on the
    /// main thread), with the answer or nothing. Redirects are followed, but never from https to http. Callable
    /// from any thread.
    virtual void get(const QUrl& address, Completion done) = 0;
    /// As `get`, but gives up when the whole answer has not arrived within the time limit (in seconds): `done` then
    /// gets nothing.
    virtual void getWithin(const QUrl& address, double timeLimitSeconds, Completion done) = 0;
};

} // namespace tessavane::platform
