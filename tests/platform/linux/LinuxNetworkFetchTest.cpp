#include "platform/linux/LinuxNetworkFetch.h"
#include "core/app/UpdateManager.h"
#include "platform/linux/LinuxBackgroundQueue.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "platform/sim/SimAlerts.h"
#include "platform/sim/SimLauncher.h"
#include "platform/sim/SimRunningApplications.h"
#include "platform/sim/SimUserDefaults.h"
#include "support/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tessavane::desktop {
namespace {

using testing::runEventLoopFor;
using testing::waitUntil;

/// An HTTP server on 127.0.0.1 that answers every request alike, or closes the connection without an answer.
class TinyHttpServer {
public:
    using Responder = std::function<void(QTcpSocket*)>;

    TinyHttpServer() { m_server.listen(QHostAddress::LocalHost); }

    /// Calls `respond` with each connection once its request has arrived.
    void serve(const Responder& respond) {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, respond] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, respond, request] {
                if (request->contains("\r\n\r\n")) {
                    socket->readAll();
                    return;
                }
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n"))
                    return;
                m_request = *request;
                ++m_requests;
                respond(socket);
            });
        });
    }
    void answer(int status, const QByteArray& body) {
        serve([status, body](QTcpSocket* socket) {
            if (status == 0) {
                socket->abort();
                socket->deleteLater();
                return;
            }
            socket->write(QStringLiteral("HTTP/1.1 %1 Status\r\nContent-Type: application/xml\r\nContent-Length: "
                                         "%2\r\nConnection: close\r\n\r\n")
                              .arg(status)
                              .arg(body.size())
                              .toLatin1() +
                          body);
            socket->disconnectFromHost();
        });
    }
    /// Every connection is closed once its request has arrived, before any answer.
    void closeWithoutAnswer() { answer(0, {}); }

    QUrl address(const QString& path = QStringLiteral("/appcast.xml")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    int requests() const { return m_requests; }
    const QByteArray& lastRequest() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_request;
    int m_requests = 0;
};

QByteArray feedOf(const char* version) {
    return QByteArray("<?xml version=\"1.0\"?><rss><channel><item><sparkle:releaseNotesLink>\n"
                      "  https://example.test/notes\n</sparkle:releaseNotesLink>"
                      "<enclosure url=\"https://example.test/t.tar\" sparkle:shortVersionString=\"") +
           version + "\"/></item></channel></rss>";
}

/// Answers 200 with the body, announcing its length or, without one, ending it by closing the connection.
TinyHttpServer::Responder bodyOf(const QByteArray& body, bool announceLength) {
    return [body, announceLength](QTcpSocket* socket) {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n";
        if (announceLength)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        socket->write(head + "\r\n" + body);
        socket->disconnectFromHost();
    };
}

/// Answers 200 with a body that never ends: more bytes whenever the last were sent (up to 256 MB), as fast as the
/// client takes them. Counts what was sent.
TinyHttpServer::Responder endlessBody(const std::shared_ptr<qint64>& sent) {
    return [sent](QTcpSocket* socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n\r\n");
        const QByteArray chunk(64 * 1024, '<');
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk, sent](qint64 written) {
            *sent += written;
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0 &&
                *sent < qint64{256} * 1024 * 1024)
                socket->write(chunk);
        });
    };
}

/// Answers 200 and then sends one byte of the announced body every 20 ms, never silent long enough for a timeout of
/// silence. Counts the bytes sent.
TinyHttpServer::Responder trickle(const std::shared_ptr<int>& sent) {
    return [sent](QTcpSocket* socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: 100000\r\n\r\n");
        auto* drip = new QTimer(socket);
        QObject::connect(drip, &QTimer::timeout, socket, [socket, sent] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->write("<") == 1)
                ++*sent;
        });
        drip->start(20);
    };
}

class LinuxNetworkFetchTest : public ::testing::Test {
protected:
    /// Fetches the address and waits for the answer, which must arrive off the main thread.
    std::optional<platform::FetchResponse> fetch(const QUrl& address) { return fetch(m_fetch, address); }
    std::optional<platform::FetchResponse> fetch(platform::NetworkFetch& fetcher, const QUrl& address,
                                                 std::optional<double> timeLimitSeconds = std::nullopt) {
        std::mutex mutex;
        std::optional<std::optional<platform::FetchResponse>> result;
        std::atomic<bool> onMain{true};
        const auto done = [&](std::optional<platform::FetchResponse> answer) {
            onMain = m_queue.isMainThread();
            std::lock_guard lock(mutex);
            result = std::move(answer);
        };
        if (timeLimitSeconds)
            fetcher.getWithin(address, *timeLimitSeconds, done);
        else
            fetcher.get(address, done);
        EXPECT_TRUE(waitUntil([&] {
            std::lock_guard lock(mutex);
            return result.has_value();
        }));
        EXPECT_FALSE(onMain);
        std::lock_guard lock(mutex);
        return result ? *result : std::nullopt;
    }

    /// An update checker fetching through the Linux services, for running version 1.0.
    std::shared_ptr<UpdateManager> manager(const QUrl& feed) {
        platform::BundleInfo bundle;
        bundle.version = QStringLiteral("1.0");
        bundle.updateFeed = feed;
        return std::make_shared<UpdateManager>(UpdateManager::Services{
            .mainQueue = m_queue,
            .network = m_fetch,
            .defaults = m_defaults,
            .launcher = m_launcher,
            .runningApplications = m_runningApplications,
            .alerts = m_alerts,
            .bundle = bundle,
        });
    }

    LinuxClock m_clock;
    LinuxMainQueue m_queue{m_clock};
    LinuxBackgroundQueue m_background{m_queue};
    LinuxNetworkFetch m_fetch{m_background};
    sim::SimUserDefaults m_defaults;
    sim::SimLauncher m_launcher;
    sim::SimRunningApplications m_runningApplications;
    sim::SimAlerts m_alerts;
    TinyHttpServer m_server;
};

TEST_F(LinuxNetworkFetchTest, AnAnswerThatDoesNotArriveWithinTheLimitIsNoAnswer) {
    // The server accepts the connection but never answers.
    std::atomic<bool> answered{false};
    std::optional<platform::FetchResponse> result{platform::FetchResponse{}};
    std::mutex mutex;
    m_fetch.getWithin(m_server.address(), 0.2, [&](std::optional<platform::FetchResponse> answer) {
        std::lock_guard lock(mutex);
        result = std::move(answer);
        answered = true;
    });
    EXPECT_TRUE(waitUntil([&] { return answered.load(); }, 5000));
    std::lock_guard lock(mutex);
    EXPECT_FALSE(result);
}

TEST_F(LinuxNetworkFetchTest, AnyStatusComesWithItsBodyAndAClosedConnectionIsNoAnswer) {
    m_server.answer(500, "<rss/>");
    const auto answer = fetch(m_server.address());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->statusCode, 500);
    EXPECT_EQ(answer->body, QByteArray("<rss/>"));
    EXPECT_TRUE(m_server.lastRequest().startsWith("GET /appcast.xml HTTP/1.1\r\n"));

    TinyHttpServer closing;
    closing.closeWithoutAnswer();
    EXPECT_EQ(fetch(closing.address()), std::nullopt);
    EXPECT_GE(closing.requests(), 1) << "Qt may send a GET again once when the connection closes";

    EXPECT_EQ(fetch(QUrl(QStringLiteral("file:///etc/hostname"))), std::nullopt) << "only http and https";
}

// The network library is a plug-in loaded with the first request: without it, every request is no answer (the
// update check's failure), never a crash.
TEST_F(LinuxNetworkFetchTest, WithoutTheNetworkLibraryEveryRequestIsNoAnswer) {
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    PluginLibrary::useFolder(emptyFolder.path());
    m_server.answer(200, "<rss/>");
    EXPECT_EQ(fetch(m_server.address()), std::nullopt);
    EXPECT_EQ(fetch(m_server.address()), std::nullopt);
    EXPECT_EQ(m_server.requests(), 0);
    PluginLibrary::useFolder(QStringLiteral(TESSAVANE_PLUGIN_BUILD_FOLDER));
}

TEST_F(LinuxNetworkFetchTest, AFeedServedWithStatus200OffersTheUpdate) {
    m_server.answer(200, feedOf("1.1"));
    auto checker = manager(m_server.address());
    checker->checkForUpdates(false);
    ASSERT_TRUE(waitUntil([&] { return !m_alerts.shown().empty(); }));
    EXPECT_EQ(m_alerts.shown().front().message, QStringLiteral("Update Available"));
    EXPECT_EQ(checker->latestRelease.get(), QStringLiteral("https://example.test/notes"));
    ASSERT_TRUE(m_alerts.choose(QStringLiteral("Download")));
    EXPECT_EQ(m_launcher.openedUrls(), std::vector{QUrl(QStringLiteral("https://example.test/notes"))});
}

// An error page that looks like a feed is still an error: the check ends as if no answer had come.
TEST_F(LinuxNetworkFetchTest, AFeedServedWithAnErrorStatusOffersNothing) {
    m_server.answer(500, feedOf("1.1"));
    auto checker = manager(m_server.address());
    checker->checkForUpdates(true);
    ASSERT_TRUE(waitUntil([&] { return m_server.requests() >= 1; }));
    runEventLoopFor(300);
    EXPECT_TRUE(m_alerts.shown().empty());
    EXPECT_EQ(m_runningApplications.thisApplicationActivations(), 0);
    EXPECT_EQ(checker->latestVersion.get(), QString());
}

// No server can make a request hold much memory: a body over the limit ends the request as no answer, whether its
// length is announced, found at the end or never reached.
TEST_F(LinuxNetworkFetchTest, ABodyOverTheSizeLimitIsNoAnswer) {
    LinuxNetworkFetch limited{m_background, {.maxBodyBytes = 1000, .maxSeconds = 30.0}};
    struct Case {
        const char* name;
        qsizetype size;
        bool announced;
        bool answers;
    };
    const Case cases[]{
        {"at the limit, announced", 1000, true, true},   {"at the limit, ended by closing", 1000, false, true},
        {"one byte over, announced", 1001, true, false}, {"one byte over, ended by closing", 1001, false, false},
        {"far over, announced", 3'000'000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyHttpServer server;
        const QByteArray body(c.size, 'x');
        server.serve(bodyOf(body, c.announced));
        const auto answer = fetch(limited, server.address());
        ASSERT_EQ(answer.has_value(), c.answers);
        if (answer) {
            EXPECT_EQ(answer->body, body);
        }
    }

    // A body that never ends is cut off at the limit, long before the time limit could end it.
    auto sent = std::make_shared<qint64>(0);
    TinyHttpServer endless;
    endless.serve(endlessBody(sent));
    EXPECT_EQ(fetch(limited, endless.address()), std::nullopt);
    EXPECT_LT(*sent, qint64{256} * 1024 * 1024) << "the client stopped taking the body";
}

// A server that sends a byte now and then is never silent long enough for a timeout of silence: the whole request
// has a time limit, which an explicit limit may shorten but never lengthen.
TEST_F(LinuxNetworkFetchTest, AnAnswerThatTricklesInPastTheTimeLimitIsNoAnswer) {
    LinuxNetworkFetch limited{m_background, {.maxSeconds = 0.3}};
    auto sent = std::make_shared<int>(0);
    TinyHttpServer slow;
    slow.serve(trickle(sent));
    EXPECT_EQ(fetch(limited, slow.address()), std::nullopt);
    EXPECT_GE(*sent, 1) << "the body had begun to arrive";
    EXPECT_EQ(fetch(limited, slow.address(), 3600.0), std::nullopt) << "a longer explicit limit does not count";
}

TEST_F(LinuxNetworkFetchTest, AConnectionClosedWithoutAnAnswerStaysSilentForAManualCheck) {
    m_server.closeWithoutAnswer();
    auto checker = manager(m_server.address());
    checker->checkForUpdates(true);
    ASSERT_TRUE(waitUntil([&] { return m_server.requests() >= 1; }));
    runEventLoopFor(300);
    EXPECT_TRUE(m_alerts.shown().empty());
    EXPECT_EQ(m_runningApplications.thisApplicationActivations(), 0);
}

} // namespace
} // namespace tessavane::desktop
