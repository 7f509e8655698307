// The network fetch plug-in: Qt's network access and everything it brings (TLS, proxies) load only with it.
#include "platform/linux/plugins/NetworkFetchPlugin.h"
#include "platform/linux/plugins/PluginLibrary.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace tessavane::desktop {

namespace {

constexpr int kTransferTimeoutMilliseconds = 60'000;

// Errors of the connection, a proxy or the protocol mean no usable answer arrived; content and server errors come
// with an HTTP status and a body, which are handed on.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 1 && code < 200) || (code >= 300 && code < 400);
}

// A body announced or received larger than the limit: the reply is aborted.
bool isOversized(const QNetworkReply& reply, qint64 maxBodyBytes) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return (length.isValid() && length.toLongLong() > maxBodyBytes) || reply.bytesAvailable() > maxBodyBytes;
}

std::optional<platform::FetchResponse> answerOf(QNetworkReply& reply, qint64 maxBodyBytes) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportFailure(reply.error()) || reply.bytesAvailable() > maxBodyBytes)
        return std::nullopt;
    return platform::FetchResponse{status.toInt(), reply.readAll()};
}

// Fetches over HTTP and HTTPS with a `QNetworkAccessManager` that lives in the main thread. Qt's default redirect
// policy applies: redirects are followed, never from https to http. A request that has not finished within a minute
// of silence ends as a transport failure, and so does one whose body grows larger than the limit.
class QtNetworkFetch final : public platform::NetworkFetch {
public:
    QtNetworkFetch(platform::BackgroundQueue& background, qint64 maxBodyBytes);
    ~QtNetworkFetch() override;
    QtNetworkFetch(const QtNetworkFetch&) = delete;
    QtNetworkFetch& operator=(const QtNetworkFetch&) = delete;

    void get(const QUrl& address, Completion done) override;
    void getWithin(const QUrl& address, double timeLimitSeconds, Completion done) override;

private:
    void start(const QUrl& address, std::optional<int> limitMilliseconds, Completion done);

    platform::BackgroundQueue& m_background;
    const qint64 m_maxBodyBytes;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

QtNetworkFetch::QtNetworkFetch(platform::BackgroundQueue& background, qint64 maxBodyBytes)
    : m_background(background)
    , m_maxBodyBytes(std::max<qint64>(maxBodyBytes, 0))
    , m_manager(std::make_unique<QNetworkAccessManager>()) {}

QtNetworkFetch::~QtNetworkFetch() {
    // Aborting a reply finishes it; nothing may answer from a fetcher that is going away.
    const auto replies = m_manager->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        reply->disconnect();
        reply->abort();
    }
}

void QtNetworkFetch::get(const QUrl& address, Completion done) {
    if (QThread::currentThread() == m_manager->thread()) {
        start(address, std::nullopt, std::move(done));
        return;
    }
    QMetaObject::invokeMethod(
        m_manager.get(),
        [this, address, done = std::move(done)]() mutable { start(address, std::nullopt, std::move(done)); },
        Qt::QueuedConnection);
}

void QtNetworkFetch::getWithin(const QUrl& address, double timeLimitSeconds, Completion done) {
    const int limit = static_cast<int>(std::clamp(timeLimitSeconds * 1000.0, 0.0, 86'400'000.0));
    if (QThread::currentThread() == m_manager->thread()) {
        start(address, limit, std::move(done));
        return;
    }
    QMetaObject::invokeMethod(
        m_manager.get(),
        [this, address, limit, done = std::move(done)]() mutable { start(address, limit, std::move(done)); },
        Qt::QueuedConnection);
}

void QtNetworkFetch::start(const QUrl& address, std::optional<int> limitMilliseconds, Completion done) {
    const QString scheme = address.scheme();
    if (!address.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        m_background.run([done = std::move(done)] {
            if (done)
                done(std::nullopt);
        });
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(kTransferTimeoutMilliseconds);
    QNetworkReply* reply = m_manager->get(request);
    // Qt stops reading from the network once this much waits unread, so an endless body never piles up in memory;
    // one byte over the limit is enough to know it is too large.
    reply->setReadBufferSize(m_maxBodyBytes + 1);
    const auto endIfOversized = [reply, max = m_maxBodyBytes] {
        if (isOversized(*reply, max))
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, endIfOversized);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, endIfOversized);
    if (limitMilliseconds) {
        // An aborted reply finishes as cancelled, which counts as no answer.
        auto* limit = new QTimer(reply);
        limit->setSingleShot(true);
        QObject::connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
        limit->start(*limitMilliseconds);
    }
    QObject::connect(reply, &QNetworkReply::finished, m_manager.get(), [this, reply, done = std::move(done)]() mutable {
        std::optional<platform::FetchResponse> answer = answerOf(*reply, m_maxBodyBytes);
        reply->deleteLater();
        m_background.run([done = std::move(done), answer = std::move(answer)] {
            if (done)
                done(answer);
        });
    });
}

} // namespace
} // namespace tessavane::desktop

TESSAVANE_PLUGIN_ENTRY tessavane::platform::NetworkFetch*
tessavane_create_network_fetch(tessavane::platform::BackgroundQueue& background, qint64 maxBodyBytes) {
    return new tessavane::desktop::QtNetworkFetch(background, maxBodyBytes);
}
