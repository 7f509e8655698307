#include "LinuxNetworkFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <algorithm>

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

std::optional<platform::FetchResponse> answerOf(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportFailure(reply.error()))
        return std::nullopt;
    return platform::FetchResponse{status.toInt(), reply.readAll()};
}

} // namespace

LinuxNetworkFetch::LinuxNetworkFetch(platform::BackgroundQueue& background)
    : m_background(background)
    , m_manager(std::make_unique<QNetworkAccessManager>()) {}

LinuxNetworkFetch::~LinuxNetworkFetch() {
    // Aborting a reply finishes it; nothing may answer from a fetcher that is going away.
    const auto replies = m_manager->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        reply->disconnect();
        reply->abort();
    }
}

void LinuxNetworkFetch::get(const QUrl& address, Completion done) {
    if (QThread::currentThread() == m_manager->thread()) {
        start(address, std::nullopt, std::move(done));
        return;
    }
    QMetaObject::invokeMethod(
        m_manager.get(),
        [this, address, done = std::move(done)]() mutable { start(address, std::nullopt, std::move(done)); },
        Qt::QueuedConnection);
}

void LinuxNetworkFetch::getWithin(const QUrl& address, double timeLimitSeconds, Completion done) {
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

void LinuxNetworkFetch::start(const QUrl& address, std::optional<int> limitMilliseconds, Completion done) {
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
    if (limitMilliseconds) {
        // An aborted reply finishes as cancelled, which counts as no answer.
        auto* limit = new QTimer(reply);
        limit->setSingleShot(true);
        QObject::connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
        limit->start(*limitMilliseconds);
    }
    QObject::connect(reply, &QNetworkReply::finished, m_manager.get(), [this, reply, done = std::move(done)]() mutable {
        std::optional<platform::FetchResponse> answer = answerOf(*reply);
        reply->deleteLater();
        m_background.run([done = std::move(done), answer = std::move(answer)] {
            if (done)
                done(answer);
        });
    });
}

} // namespace tessavane::desktop
